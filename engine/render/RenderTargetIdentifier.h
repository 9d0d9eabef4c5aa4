#pragma once
// Names a render target in commands: a shader property id (a temporary texture bound under that
// name, or a texture the pipeline owns by that name), a render texture, or a built-in target such
// as the camera's. Plain value; the texture form keeps its texture alive.

#include "engine/render/RenderTexture.h"

#include <memory>
#include <string_view>

namespace engine {

enum class BuiltinRenderTextureType : std::uint8_t { None, CameraTarget, CurrentActive };

class RenderTargetIdentifier {
public:
    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(int nameId);
    RenderTargetIdentifier(std::string_view name);
    RenderTargetIdentifier(BuiltinRenderTextureType type);
    RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture);

    [[nodiscard]] bool IsNone() const { return kind == Kind::None; }
    // The property id of the name form, else -1.
    [[nodiscard]] int nameId() const { return kind == Kind::Name ? id : -1; }
    [[nodiscard]] const std::shared_ptr<RenderTexture>& texture() const { return renderTexture; }
    [[nodiscard]] BuiltinRenderTextureType builtin() const { return builtinType; }
    // What the command log shows: the property name, the texture's name, or "CameraTarget".
    [[nodiscard]] std::string_view DisplayName() const;

    friend bool operator==(const RenderTargetIdentifier& a, const RenderTargetIdentifier& b) {
        return a.kind == b.kind && a.id == b.id && a.builtinType == b.builtinType && a.renderTexture == b.renderTexture;
    }

private:
    enum class Kind : std::uint8_t { None, Name, Builtin, Texture };
    Kind kind = Kind::None;
    BuiltinRenderTextureType builtinType = BuiltinRenderTextureType::None;
    int id = -1;
    // The name shown for the name and built-in forms, looked up once when made.
    std::string_view label;
    std::shared_ptr<RenderTexture> renderTexture;
};

} // namespace engine
