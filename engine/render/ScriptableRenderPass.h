#pragma once
// A render pass: when it runs in a camera's frame (its event), what it targets and clears, and its
// steps for one camera: Setup just before it is enqueued from a camera's pass list, OnCameraSetup
// and Configure before the camera's passes run, Execute, and OnCameraCleanup after all of them.
// Only Execute must be written; the other steps do nothing by default. Main thread only.

#include "engine/math/Color.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPassEvent.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"

#include <cstdint>
#include <string_view>

namespace engine {

class ScriptableRenderer;

enum class ClearFlag : std::uint8_t { None = 0, Color = 1, Depth = 2, All = 3 };

class ScriptableRenderPass {
public:
    explicit ScriptableRenderPass(std::string_view name = "ScriptableRenderPass");
    virtual ~ScriptableRenderPass() = default;
    ScriptableRenderPass(const ScriptableRenderPass&) = delete;
    ScriptableRenderPass& operator=(const ScriptableRenderPass&) = delete;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    bool useNativeRenderPass = true;

    [[nodiscard]] std::string_view passName() const { return name; }
    void SetPassName(std::string_view value);

    virtual void Setup(ScriptableRenderer& /*renderer*/) {}
    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, RenderingData& /*renderingData*/) {}
    virtual void Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {}
    virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;
    virtual void OnCameraCleanup(CommandBuffer& /*cmd*/) {}

    // Makes the pass draw into its own target instead of the camera's, cleared as configured.
    void ConfigureTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth = {});
    void ConfigureClear(ClearFlag flag, const Color& color);
    void ResetTarget();
    [[nodiscard]] bool overrideCameraTarget() const { return overrideTarget; }
    [[nodiscard]] const RenderTargetIdentifier& colorAttachment() const { return color; }
    [[nodiscard]] const RenderTargetIdentifier& depthAttachment() const { return depth; }
    [[nodiscard]] ClearFlag clearFlag() const { return clear; }
    [[nodiscard]] const Color& clearColor() const { return clearValue; }

private:
    std::string_view name;
    bool overrideTarget = false;
    RenderTargetIdentifier color;
    RenderTargetIdentifier depth;
    ClearFlag clear = ClearFlag::None;
    Color clearValue{0, 0, 0, 0};
};

} // namespace engine
