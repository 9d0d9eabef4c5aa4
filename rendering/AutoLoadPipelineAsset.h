#pragma once
// Swaps in its pipeline asset while enabled: as the active quality level's asset when that level
// has another one, else as the global asset; on disable it puts back what it replaced, once (the
// replaced asset is forgotten when restored). Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/render/RenderPipelineAsset.h"

#include <memory>

namespace nolt {

class AutoLoadPipelineAsset final : public engine::Behaviour {
public:
    std::shared_ptr<engine::RenderPipelineAsset> m_PipelineAsset;
    std::shared_ptr<engine::RenderPipelineAsset> m_PreviousPipelineAsset;
    bool m_overrodeQualitySettings = false;

    void OnEnable() override { UpdatePipeline(); }
    void OnDisable() override { ResetPipeline(); }

private:
    void UpdatePipeline();
    void ResetPipeline();
};

} // namespace nolt
