/*
 * Stores a pass's name, its target override and its clear settings for others to read; nothing is
 * drawn or cleared here.
 */
#include "engine/render/ScriptableRenderPass.h"

#include "engine/render/InternedNames.h"

namespace engine {

ScriptableRenderPass::ScriptableRenderPass(std::string_view passName) : name(InternedNames::Intern(passName)) {}

void ScriptableRenderPass::SetPassName(std::string_view value) {
    name = InternedNames::Intern(value);
}

void ScriptableRenderPass::ConfigureTarget(const RenderTargetIdentifier& colorTarget,
                                           const RenderTargetIdentifier& depthTarget) {
    overrideTarget = true;
    color = colorTarget;
    depth = depthTarget;
}

// Independent of ConfigureTarget: setting a clear does not switch the target override on.
void ScriptableRenderPass::ConfigureClear(ClearFlag flag, const Color& value) {
    clear = flag;
    clearValue = value;
}

// Leaves clearValue as it was, since the flag None already says there is nothing to clear.
void ScriptableRenderPass::ResetTarget() {
    overrideTarget = false;
    color = {};
    depth = {};
    clear = ClearFlag::None;
}

} // namespace engine
