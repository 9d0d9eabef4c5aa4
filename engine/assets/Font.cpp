/*
 * Loads a font by probing the Resources folder for the name with one extension after another.
 */
#include "engine/assets/Font.h"

#include "engine/io/File.h"
#include "engine/io/SafeName.h"

namespace engine {

template <> std::shared_ptr<Font> Resources::Load<Font>(std::string_view name) {
    const std::string base = FolderPath() + "/" + std::string(SafeName::CheckRelativePath(name));
    for (const char* extension : {".ttf", ".otf", ".font"}) {
        const std::string path = base + extension;
        if (File::Exists(path)) {
            // The font is named as requested, folders included and extension left out.
            return std::make_shared<Font>(std::string(name), File::ReadAllBytes(path));
        }
    }
    return nullptr;
}

} // namespace engine
