/*
 * Installs a pipeline asset in one of two places, the quality level or the global settings, and
 * notes which, so that ResetPipeline writes the old asset back to the same place. A null
 * m_PreviousPipelineAsset means there is nothing to restore.
 */
#include "rendering/AutoLoadPipelineAsset.h"

#include "engine/render/GraphicsSettings.h"
#include "engine/render/QualitySettings.h"

namespace nolt {

void AutoLoadPipelineAsset::UpdatePipeline() {
    if (!m_PipelineAsset) {
        return;
    }
    const auto levelAsset = engine::QualitySettings::renderPipeline();
    // A level that has no asset, or already has this one, falls through to the global setting.
    if (levelAsset && levelAsset != m_PipelineAsset) {
        m_PreviousPipelineAsset = levelAsset;
        engine::QualitySettings::SetRenderPipeline(m_PipelineAsset);
        m_overrodeQualitySettings = true;
        return;
    }
    const auto globalAsset = engine::GraphicsSettings::renderPipelineAsset();
    // If the global asset is already this one too, nothing is recorded and the later reset has no
    // effect.
    if (globalAsset != m_PipelineAsset) {
        m_PreviousPipelineAsset = globalAsset;
        engine::GraphicsSettings::SetRenderPipelineAsset(m_PipelineAsset);
        m_overrodeQualitySettings = false;
    }
}

void AutoLoadPipelineAsset::ResetPipeline() {
    if (!m_PreviousPipelineAsset) {
        return;
    }
    // Forgotten once restored, so a later enable that changes nothing cannot restore it again.
    auto previous = std::move(m_PreviousPipelineAsset);
    m_PreviousPipelineAsset = nullptr;
    if (m_overrodeQualitySettings) {
        engine::QualitySettings::SetRenderPipeline(std::move(previous));
    } else {
        engine::GraphicsSettings::SetRenderPipelineAsset(std::move(previous));
    }
}

} // namespace nolt
