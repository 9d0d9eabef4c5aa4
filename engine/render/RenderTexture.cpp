/*
 * Constructs and renames render textures, keeping each name as a pointer to an interned string,
 * and refuses sizes below 1.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/InternedNames.h"

#include <stdexcept>

namespace engine {

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor, std::string_view name)
    : desc(descriptor), textureName(&InternedNames::Intern(name)) {
    // Throwing here means no RenderTexture object with a bad size ever comes into being.
    CheckSize(name, desc.width, desc.height);
}

void RenderTexture::SetName(std::string_view value) {
    textureName = &InternedNames::Intern(value);
}

// Static, so a size can be checked without a texture. Both sides must be at least 1: 1 x 1 passes,
// while 0 x 720 throws with both numbers in the message.
void RenderTexture::CheckSize(std::string_view what, int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("render texture \"" + std::string(what) + "\" of " + std::to_string(width) + " x " +
                                    std::to_string(height) + ": sizes below 1 are not allowed");
    }
}

} // namespace engine
