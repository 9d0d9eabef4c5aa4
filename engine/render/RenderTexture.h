#pragma once
// A texture the pipeline renders into, described by its descriptor. The recording backend keeps no
// pixels: a render texture is its description, its name and whether it is created. A destroyed
// texture reads as none wherever the pipeline looks at a target. A size below 1 is refused with
// std::invalid_argument. Main thread only.

#include "engine/assets/Asset.h"
#include "engine/render/RenderTextureDescriptor.h"

#include <string>
#include <string_view>

namespace engine {

class RenderTexture final : public Asset {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc, std::string_view name = "RenderTexture");

    [[nodiscard]] const std::string& name() const override { return *textureName; }
    void SetName(std::string_view value);
    [[nodiscard]] const RenderTextureDescriptor& descriptor() const { return desc; }
    [[nodiscard]] int width() const { return desc.width; }
    [[nodiscard]] int height() const { return desc.height; }
    FilterMode filterMode = FilterMode::Bilinear;

    // Create makes the texture usable; Release gives up its memory until it is used again.
    void Create() { created = true; }
    void Release() { created = false; }
    [[nodiscard]] bool IsCreated() const { return created; }
    // Destroy gives it up for good.
    void Destroy() {
        created = false;
        destroyed = true;
    }
    [[nodiscard]] bool IsDestroyed() const { return destroyed; }

    // Throws std::invalid_argument, naming what, when the size is below 1 x 1.
    static void CheckSize(std::string_view what, int width, int height);

private:
    RenderTextureDescriptor desc;
    const std::string* textureName;
    bool created = false;
    bool destroyed = false;
};

} // namespace engine
