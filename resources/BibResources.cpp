/*
 * Serves assets and shaders from a bundle opened on demand, with the engine's own resources behind
 * it. Load, LoadAsync and FindShader call initAb first, which opens the bundle and indexes its
 * shaders by name; Unload drops both together, so the next of these calls starts again.
 */
#include "resources/BibResources.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/Resources.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltPathUtil.h"

#include <map>

namespace nolt {

namespace {
struct State {
    std::shared_ptr<engine::AssetBundle> resAB;
    std::map<std::string, std::shared_ptr<engine::Shader>, std::less<>> shaderMap;
    std::vector<std::string> resFullPaths;
};

State& state() {
    return engine::ResetState<State>();
}
} // namespace

std::string BibResources::ResName() {
    return std::string("_res_data") + NoltPathUtil::abSuffix;
}

void BibResources::initAb() {
    State& s = state();
    if (s.resAB || engine::Application::isEditor()) {
        return;
    }
    s.resAB = NoltBibManager::Singleton().LoadAssetBundle(ResName());
    // A failed open leaves resAB null, so the next call tries again.
    if (!s.resAB) {
        return;
    }
    for (const auto& shader : s.resAB->LoadAllAssets<engine::Shader>()) {
        s.shaderMap[shader->name()] = shader;
    }
}

std::shared_ptr<engine::Asset> BibResources::Load(std::string_view path, const engine::AssetType& type) {
    State& s = state();
    initAb();
    std::shared_ptr<engine::Asset> asset = s.resAB ? s.resAB->LoadAsset(path, type) : nullptr;
    if (!asset) {
        try {
            asset = engine::Resources::Load(path, type);
        } catch (const std::exception& error) {
            // An exception counts as a miss: it is logged, asset stays null, and the general error
            // below is logged as well.
            Debuger::Err(error.what(), engine::Debug::TypeName(error));
        }
    }
    if (!asset) {
        Debuger::Err("BibResource failed to load resources " + std::string(path) + " " + std::string(type.name()));
    }
    return asset;
}

std::shared_ptr<engine::ResourceRequest> BibResources::LoadAsync(std::string_view path, const engine::AssetType& type) {
    State& s = state();
    // The bundle itself is still opened synchronously on first need; only the asset load is
    // asynchronous.
    initAb();
    if (s.resAB) {
        return s.resAB->LoadAssetAsync(path, type);
    }
    return engine::Resources::LoadAsync(path, type);
}

void BibResources::Unload(const std::shared_ptr<engine::Asset>& asset) {
    State& s = state();
    if (s.resAB) {
        s.resAB->Unload(asset != nullptr);
    }
    s.resAB.reset();
    // The map holds shaders of the bundle just dropped; if it were kept, FindShader would go on
    // returning them.
    s.shaderMap.clear();
}

std::shared_ptr<engine::Shader> BibResources::FindShader(const std::string& shaderName) {
    State& s = state();
    initAb();
    if (const auto it = s.shaderMap.find(shaderName); it != s.shaderMap.end()) {
        return it->second;
    }
    return engine::Shader::Find(shaderName);
}

const std::vector<std::string>& BibResources::ResFullPaths() {
    State& s = state();
    if (s.resFullPaths.empty()) {
        for (const auto& folder : ResAssetPaths) {
            // Dropping the six letters of "Assets" turns "Assets/Res" into "/Res", which is
            // appended to the data path. The list is built once and then reused.
            s.resFullPaths.push_back(engine::Application::dataPath() + folder.substr(6));
        }
    }
    return s.resFullPaths;
}

} // namespace nolt
