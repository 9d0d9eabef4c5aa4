#include "resources/BibResources.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltPathUtil.h"

namespace nolt {

const bool BibResources::resetRegistered = (engine::World::OnReset(&BibResources::resAB, &BibResources::reset), true);

void BibResources::reset() {
    resAB.reset();
    shaderMap.clear();
    resFullPaths.clear();
}

std::string BibResources::ResName() {
    return std::string("_res_data") + NoltPathUtil::abSuffix;
}

void BibResources::initAb() {
    if (resAB || engine::Application::isEditor()) {
        return;
    }
    resAB = NoltBibManager::Singleton().LoadAssetBundle(ResName());
    if (!resAB) {
        return;
    }
    for (const auto& shader : resAB->LoadAllAssets<engine::Shader>()) {
        shaderMap[shader->name()] = shader;
    }
}

std::shared_ptr<engine::Asset> BibResources::Load(std::string_view path, const engine::AssetType& type) {
    initAb();
    std::shared_ptr<engine::Asset> asset = resAB ? resAB->LoadAsset(path, type) : nullptr;
    if (!asset) {
        try {
            asset = engine::Resources::Load(path, type);
        } catch (const std::exception& error) {
            Debuger::Err(error.what(), engine::Debug::TypeName(error));
        }
    }
    if (!asset) {
        Debuger::Err("BibResource failed to load resources " + std::string(path) + " " + std::string(type.name()));
    }
    return asset;
}

std::shared_ptr<engine::ResourceRequest> BibResources::LoadAsync(std::string_view path, const engine::AssetType& type) {
    initAb();
    if (resAB) {
        return resAB->LoadAssetAsync(path, type);
    }
    return engine::Resources::LoadAsync(path, type);
}

void BibResources::Unload(const std::shared_ptr<engine::Asset>& asset) {
    if (resAB) {
        resAB->Unload(asset != nullptr);
    }
    resAB.reset();
    shaderMap.clear();
}

std::shared_ptr<engine::Shader> BibResources::FindShader(const std::string& shaderName) {
    initAb();
    if (const auto it = shaderMap.find(shaderName); it != shaderMap.end()) {
        return it->second;
    }
    return engine::Shader::Find(shaderName);
}

const std::vector<std::string>& BibResources::ResFullPaths() {
    if (resFullPaths.empty()) {
        for (const auto& folder : ResAssetPaths) {
            resFullPaths.push_back(engine::Application::dataPath() + folder.substr(6));
        }
    }
    return resFullPaths;
}

} // namespace nolt
