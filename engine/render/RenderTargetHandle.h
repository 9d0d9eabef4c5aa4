#pragma once
// A named render target of a pass: Init gives it the property id of its name, and it can be made
// to point at another target's texture (as a pass aliases one level of a chain to another).

#include "engine/render/InternedNames.h"
#include "engine/render/RenderTargetIdentifier.h"

#include <string_view>

namespace engine {

struct RenderTargetHandle {
    int id = -1;

    RenderTargetHandle() = default;
    explicit RenderTargetHandle(std::string_view name) { Init(name); }
    void Init(std::string_view name) { id = InternedNames::Id(name); }
    [[nodiscard]] RenderTargetIdentifier Identifier() const { return {id}; }

    friend bool operator==(const RenderTargetHandle&, const RenderTargetHandle&) = default;
};

} // namespace engine
