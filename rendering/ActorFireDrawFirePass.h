#pragma once
// The actor fire pass: after opaque geometry it draws the shader passes tagged "ActorFireFinal"
// and "ActorFireFinalAdd" of every visible renderer into the camera target, sorted as opaque
// geometry. Main thread only.

#include "engine/render/DrawingSettings.h"
#include "engine/render/FilteringSettings.h"
#include "engine/render/ScriptableRenderPass.h"

#include <vector>

namespace nolt {

class ActorFireDrawFirePass final : public engine::ScriptableRenderPass {
public:
    ActorFireDrawFirePass();

    std::vector<engine::ShaderTagId> shaderTagIdList{engine::ShaderTagId("ActorFireFinal"),
                                                     engine::ShaderTagId("ActorFireFinalAdd")};
    engine::FilteringSettings filteringSettings;

    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
};

} // namespace nolt
