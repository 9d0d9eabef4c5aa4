/*
 * Builds the name, built-in and texture forms of a target and gives each a name to display. The
 * string form interns its text and delegates to the id form, so identifiers made from the same
 * name either way compare equal.
 */
#include "engine/render/RenderTargetIdentifier.h"

#include "engine/render/InternedNames.h"

namespace engine {

RenderTargetIdentifier::RenderTargetIdentifier(int nameId)
    : kind(Kind::Name), id(nameId), label(InternedNames::Name(nameId)) {}

RenderTargetIdentifier::RenderTargetIdentifier(std::string_view name)
    : RenderTargetIdentifier(InternedNames::Id(name)) {}

RenderTargetIdentifier::RenderTargetIdentifier(BuiltinRenderTextureType type)
    : kind(Kind::Builtin), builtinType(type),
      label(type == BuiltinRenderTextureType::CameraTarget ? "CameraTarget" : "CurrentActive") {}

// A null pointer gives the none form. The test sees the pointer before it is moved from because
// kind is declared ahead of renderTexture, and members initialise in declaration order.
RenderTargetIdentifier::RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture)
    : kind(texture ? Kind::Texture : Kind::None), renderTexture(std::move(texture)) {}

// A texture is asked for its name on each call, so a later SetName shows up here; the other forms
// return the label fixed at construction.
std::string_view RenderTargetIdentifier::DisplayName() const {
    return kind == Kind::Texture ? std::string_view(renderTexture->name()) : label;
}

} // namespace engine
