#include "startup/HotCodeApp.h"

#include "engine/app/Application.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/World.h"
#include "engine/hotcode/RuntimeApi.h"
#include "engine/io/File.h"
#include "engine/io/Signature.h"
#include "engine/io/Zip.h"
#include "engine/io/ZipError.h"
#include "foundation/Debuger.h"
#include "resources/BibResources.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/HotCodeError.h"
#include "startup/NoltLocalConfig.h"

#include <charconv>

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

namespace {
std::nullopt_t refused(const std::string& source, const std::string& reason) {
    Debuger::Err("the game module from " + source + " is refused: " + reason + "; trying the next source");
    return std::nullopt;
}
} // namespace

HotCodeApp::Module HotCodeApp::checked(std::vector<std::uint8_t> module, const Module& signature,
                                       const std::string& source) {
    if (!signature) {
        return refused(source, "it carries no signature");
    }
    const auto key = modulePublicKey();
    if (!key) {
        return refused(source, std::string("no valid public key in the build setting ") + kPublicKeySetting);
    }
    if (!engine::Signature::VerifyEd25519(*key, module, *signature)) {
        return refused(source, "its signature does not match");
    }
    return module;
}

HotCodeApp::Module HotCodeApp::modulePublicKey() {
    const std::string hex = NoltLocalConfig::Singleton().GetSetting(kPublicKeySetting);
    if (hex.size() != 2 * engine::Signature::kPublicKeySize) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> key(engine::Signature::kPublicKeySize);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, key[i], 16);
        if (error != std::errc() || end != hex.data() + 2 * i + 2) {
            return std::nullopt;
        }
    }
    return key;
}

HotCodeApp::Module HotCodeApp::fromDataFolderDll() {
    const std::string localDll = engine::Application::persistentDataPath() + "/" + kGameDllName;
    if (!engine::File::Exists(localDll)) {
        return std::nullopt;
    }
    const std::string signaturePath = localDll + kSignatureSuffix;
    Module signature;
    if (engine::File::Exists(signaturePath)) {
        signature = engine::File::ReadAllBytes(signaturePath);
    }
    return checked(engine::File::ReadAllBytes(localDll), signature, kGameDllName + std::string(" in the data folder"));
}

HotCodeApp::Module HotCodeApp::fromCodeContainer() {
    const auto& container = NoltAbcManager::Singleton();
    if (!container.GetDll()) {
        return std::nullopt;
    }
    if (container.dllFromDataFolder) {
        return checked(*container.GetDll(), container.dllSignature, "the code-package container in the data folder");
    }
    Debuger::Log("game module from the code-package container");
    return *container.GetDll();
}

HotCodeApp::Module HotCodeApp::fromForcedPackage() {
    const std::string forced = NoltPathUtil::GetForceABPath(NoltPathUtil::DllScriptBundleName);
    if (!engine::File::Exists(forced)) {
        return std::nullopt;
    }
    const std::string source = std::string("the forced copy of ") + NoltPathUtil::DllScriptBundleName;
    try {
        const auto archive = engine::File::ReadAllBytes(forced);
        auto module = NoltPathUtil::Unzip(archive);
        if (!module) {
            return std::nullopt;
        }
        return checked(std::move(*module),
                       engine::Zip::ReadEntry(archive, kSignatureEntryName, NoltPathUtil::ByteCode(),
                                              engine::Signature::kSignatureSize),
                       source);
    } catch (const engine::ZipError& error) {
        return refused(source, error.what());
    }
}

HotCodeApp::Module HotCodeApp::fromPackagedPackage() {
    const auto bundle = NoltBibManager::Singleton().LoadAssetBundle(NoltPathUtil::DllScriptBundleName);
    if (!bundle) {
        return std::nullopt;
    }
    Module module;
    if (const auto package = bundle->LoadAsset<engine::TextAsset>(NoltPathUtil::DllScriptBundleName)) {
        module.emplace(package->bytes().begin(), package->bytes().end());
    }
    bundle->Unload(true);
    return module;
}

std::vector<std::uint8_t> HotCodeApp::loadModuleBytes() {
    for (const auto source : {&fromDataFolderDll, &fromCodeContainer, &fromForcedPackage, &fromPackagedPackage}) {
        if (auto module = source()) {
            return std::move(*module);
        }
    }
    throw HotCodeError(std::string("no game module: no usable ") + kGameDllName +
                       " in the data folder, none in the code-package container and no usable code package " +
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
