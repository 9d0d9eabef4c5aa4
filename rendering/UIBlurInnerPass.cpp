/*
 * Advances the blur's fade and records that frame's drawing. Execute calls stepFade first and
 * passes the strength it returns to drawBlur or drawOverlay, depending on whether a live
 * screen-agent texture exists. The fade state lives in the setting shared with the component, so
 * running the pass changes what the component sees.
 */
#include "rendering/UIBlurInnerPass.h"

#include "engine/core/Time.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderingUtils.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"
#include "rendering/BlurChain.h"
#include "rendering/EffectMaterial.h"
#include "rendering/PipelineConfigExtension.h"

#include <algorithm>

namespace nolt {

namespace {
// Factor 0 keeps the channel and factor 1 gives 1; a channel of 0.2 with factor 0.5 becomes 0.6.
float towardWhite(float channel, float factor) {
    return channel + (1 - channel) * factor;
}

bool hasScreenAgent() {
    const auto& agent = PipelineConfigExtension::ScreenAgentRT();
    // A destroyed texture can still be held by a non-null pointer, so both are tested.
    return agent && !agent->IsDestroyed();
}
} // namespace

UIBlurInnerPass::UIBlurInnerPass(std::shared_ptr<engine::Material> material, std::shared_ptr<UIBlurSetting> setting)
    : CameraImagePass("ScreenBlackWhite"), blurSetting(std::move(setting)), blurMaterial(std::move(material)),
      finalColorId(engine::Shader::PropertyToID("_BlurFinalColor")),
      lowFinalColorId(engine::Shader::PropertyToID("_BlurLowFinalColor")) {}

std::optional<float> UIBlurInnerPass::stepFade() {
    UIBlurSetting& st = *blurSetting;
    if (!st.useState) {
        return std::nullopt;
    }
    const bool on = *st.useState;
    // Progress counts up in both directions, so a fade-out reads it backwards. With a fade-in time
    // of 0.3, a frame of 0.03 and progress 0.5, this frame draws at 0.5 and 0.6 is stored.
    float s = on ? st.blurScale : 1 - st.blurScale;
    const float fadeTime = on ? st.blurFadeInTime : st.blurFadeOutTime;
    // Written so that a fade time that is not a number jumps to the end too, instead of never ending.
    if (!(fadeTime > 0)) {
        st.blurScale = 1;
        s = 1;
    } else {
        st.blurScale = std::clamp(st.blurScale + engine::Time::deltaTime() / fadeTime, 0.0f, 1.0f);
    }
    // Only a fade-out clears the state. A finished fade-in stays at progress 1 and keeps drawing
    // at full strength.
    if (st.blurScale >= 1 && !on) {
        PipelineConfigExtension::UseScreenAgentRT() = false;
        st.useState.reset();
    }
    return s;
}

void UIBlurInnerPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    // Stepped before the material check, so that a fade-out can end and release the camera routing
    // even when nothing can be drawn.
    const auto s = stepFade();
    if (!s || !EffectMaterial::Usable(blurMaterial)) {
        return;
    }
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("UIBlur");
    if (hasScreenAgent()) {
        drawBlur(*cmd, renderingData, *s);
    } else {
        drawOverlay(*cmd, renderingData, *s);
    }
    context.ExecuteCommandBuffer(*cmd);
    // Emptied before it goes back to the pool, after the context has been given its commands.
    cmd->Clear();
    engine::CommandBufferPool::Release(cmd);
}

void UIBlurInnerPass::drawBlur(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData, float s) const {
    const UIBlurSetting& st = *blurSetting;
    // The tint starts at white and reaches the set colour at full strength: at s = 0.25 the factor
    // is 0.75, and a red of 0.2 is sent as 0.8. Alpha is treated the same way.
    const float factor = std::clamp(1 - s, 0.0f, 1.0f);
    cmd.SetGlobalColor(finalColorId, {towardWhite(st.color.r, factor), towardWhite(st.color.g, factor),
                                      towardWhite(st.color.b, factor), towardWhite(st.color.a, factor)});
    const BlurChain chain{32, engine::RenderTextureFormat::Default, st.blurCount, st.blurSize, s};
    chain.Record(cmd, blurMaterial, PipelineConfigExtension::ScreenAgentRT(),
                 renderingData.cameraData.renderer->cameraColorTarget());
}

void UIBlurInnerPass::drawOverlay(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData,
                                  float s) const {
    const UIBlurSetting& st = *blurSetting;
    const auto& camera = renderingData.cameraData;
    const auto identity = engine::Matrix4x4::identity();
    // Identity matrices leave the mesh's coordinates untransformed, so the overlay does not depend
    // on where the camera is.
    cmd.SetViewProjectionMatrices(identity, identity);
    cmd.SetViewport(camera.pixelRect);
    // Only alpha follows the fade: a lowColor alpha of 0.8 at s = 0.5 is sent as 0.4.
    cmd.SetGlobalColor(lowFinalColorId,
                       {st.lowColor.r, st.lowColor.g, st.lowColor.b, st.lowColor.a * std::clamp(s, 0.0f, 1.0f)});
    cmd.DrawMesh(engine::RenderingUtils::fullscreenMesh(), identity, blurMaterial, 0, 4);
    // Puts the camera's matrices back, or later draws would still use the identity ones.
    cmd.SetViewProjectionMatrices(camera.GetViewMatrix(), camera.GetProjectionMatrix());
}

} // namespace nolt
