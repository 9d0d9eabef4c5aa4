/*
 * Makes a material from a shader and turns a null shader into a logged error and a null result,
 * where Material's own constructor would throw.
 */
#include "engine/render/CoreUtils.h"

#include "engine/app/Debug.h"

namespace engine {

std::shared_ptr<Material> CoreUtils::CreateEngineMaterial(const std::shared_ptr<Shader>& shader) {
    if (!shader) {
        Debug::LogError("Cannot create required material because shader is null");
        return nullptr;
    }
    return std::make_shared<Material>(shader);
}

} // namespace engine
