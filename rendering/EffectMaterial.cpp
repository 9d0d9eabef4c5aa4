/*
 * Nothing is cached here: each successful call asks for another material, which the caller then
 * holds. A missing shader gives null, which Usable later rejects, so callers need no error path.
 */
#include "rendering/EffectMaterial.h"

#include "engine/app/Debug.h"
#include "engine/render/CoreUtils.h"
#include "rendering/PipelineRes.h"

namespace nolt {

std::shared_ptr<engine::Material> EffectMaterial::Create(const std::string& shaderName, std::string_view effect) {
    const auto shader = PipelineRes::GetShader(shaderName);
    if (!shader) {
        engine::Debug::LogError(std::string(effect) + ": shader \"" + shaderName +
                                "\" was not found; the effect draws nothing");
        return nullptr;
    }
    return engine::CoreUtils::CreateEngineMaterial(shader);
}

} // namespace nolt
