#include "startup/HotCodeApp.h"

#include "engine/app/Application.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/World.h"
#include "engine/hotcode/RuntimeApi.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "resources/BibResources.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/HotCodeError.h"

namespace nolt {

namespace {
const bool resetRegistered = (engine::World::OnReset(&HotCodeApp::gameAss, [] { HotCodeApp::gameAss.reset(); }), true);
}

const std::vector<std::string> HotCodeApp::AOTMetaAssemblyNames = engine::RuntimeApi::CompiledImageNames();

int HotCodeApp::Run() {
    LoadGameDll();
    LoadMetadataForAOTAssembly();
    Debuger::Log("HotCodeApp run succeeded: game module and metadata loaded");
    return 0;
}

void HotCodeApp::LoadGameDll() {
    gameAss = engine::Assembly::Load(loadModuleBytes());
}

std::vector<std::uint8_t> HotCodeApp::loadModuleBytes() {
    const std::string localDll = engine::Application::persistentDataPath() + "/" + kGameDllName;
    if (engine::File::Exists(localDll)) {
        return engine::File::ReadAllBytes(localDll);
    }
    if (const auto& dll = NoltAbcManager::Singleton().GetDll()) {
        Debuger::Log("game module from the code-package container");
        return *dll;
    }
    if (auto package = NoltPathUtil::LoadBytes(NoltPathUtil::DllScriptBundleName)) {
        return std::move(*package);
    }
    throw HotCodeError(std::string("no game module: no ") + kGameDllName +
                       " in the data folder, none in the code-package container and no code package " +
                       NoltPathUtil::DllScriptBundleName);
}

void HotCodeApp::LoadMetadataForAOTAssembly() {
    for (const auto& name : AOTMetaAssemblyNames) {
        const std::string assetName = "Code/" + name;
        const auto image = BibResources::Load<engine::TextAsset>(assetName);
        if (!image) {
            throw HotCodeError("metadata image " + assetName + " is missing");
        }
        const auto result =
            engine::RuntimeApi::LoadMetadataForAOTAssembly(image->bytes(), engine::HomologousImageMode::SuperSet);
        // The loading goes on either way; a refused image is only made visible.
        if (result != engine::LoadImageErrorCode::OK) {
            Debuger::Err("metadata image " + assetName + " not loaded: " + engine::ToString(result));
        }
    }
}

} // namespace nolt
