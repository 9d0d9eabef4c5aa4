#include "engine/render/RenderTargetIdentifier.h"

#include "engine/render/InternedNames.h"

namespace engine {

RenderTargetIdentifier::RenderTargetIdentifier(std::string_view name) : kind(Kind::Name), id(InternedNames::Id(name)) {}

RenderTargetIdentifier::RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture)
    : kind(texture ? Kind::Texture : Kind::None), renderTexture(std::move(texture)) {}

std::string_view RenderTargetIdentifier::DisplayName() const {
    switch (kind) {
    case Kind::Name:
        return InternedNames::Name(id);
    case Kind::Texture:
        return renderTexture->name();
    case Kind::Builtin:
        return builtinType == BuiltinRenderTextureType::CameraTarget ? "CameraTarget" : "CurrentActive";
    case Kind::None:
        break;
    }
    return {};
}

} // namespace engine
