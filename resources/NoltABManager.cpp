#include "resources/NoltABManager.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "resources/BibContainerConfig.h"
#include "resources/NoltBibConf.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltPathUtil.h"

#include <filesystem>

namespace nolt {

NoltABManager& NoltABManager::Singleton() {
    static std::unique_ptr<NoltABManager> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltABManager>();
    return *instance;
}

NoltABManager::NoltABManager() {
    if (!engine::Application::isEditor())
        loadBuildInConfig();
}

void NoltABManager::LoadAB(const std::string& resName, const NoltABRequest::Callback& callback, ResPriority priority) {
    NoltBibManager::Singleton().LoadAssetBundleAsync(resName, callback, priority);
}

void NoltABManager::loadBuildInConfig() {
    try {
        const std::string fileName = NoltBibConf::ResName();
        const std::string path = NoltPathUtil::GetABBuildinPath(fileName, false);
        const auto head = engine::AssetBundle::LoadFromFile(path, NoltBibConf::ResOffset);
        if (!head)
            return;
        const auto asset = head->LoadAsset<engine::TextAsset>(std::filesystem::path(fileName).stem().string());
        const auto bytes = asset ? std::vector<std::uint8_t>(asset->bytes().begin(), asset->bytes().end())
                                 : std::vector<std::uint8_t>();
        head->Unload(true);
        if (!asset)
            return;
        const auto config = BibContainerConfig::Read(bytes);
        NoltBibManager::OffsetMap offsets;
        NoltBibManager::NameMap newNames;
        for (const auto& entry : config.entries) {
            buildInMD5Map[entry.name] = entry.md5;
            offsets[entry.name] = entry.offset + NoltBibConf::ResConfLength;
            newNames[entry.name] = entry.newName;
        }
        if (config.oneFile)
            NoltBibManager::Singleton().Init(config.encrypt, path, std::move(offsets));
        else
            NoltBibManager::Singleton().Init(config.encrypt, std::move(newNames));
    } catch (const std::exception& error) {
        Debuger::Err(error.what(), engine::Debug::TypeName(error) + " reading the build-in container configuration");
    }
}

} // namespace nolt
