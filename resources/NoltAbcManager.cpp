#include "resources/NoltAbcManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "resources/AbcContainerConfig.h"
#include "resources/BibContainerConfig.h"
#include "resources/NoltBibConf.h"
#include "resources/NoltPathUtil.h"
#include "resources/PackedTableError.h"

#include <filesystem>

namespace nolt {

namespace {
struct ContainerFile {
    std::string path;
    bool inDataFolder = false;
};

// The forced copy, else the background copy, else the package's own.
ContainerFile containerFile() {
    for (const std::string& folder : {NoltPathUtil::abforcepath(), NoltPathUtil::abBackPath()}) {
        if (std::string path = folder + NoltAbcManager::kAssetName; engine::File::Exists(path)) {
            return {std::move(path), true};
        }
    }
    return {NoltPathUtil::GetABBuildinPath(NoltAbcManager::kAssetName, false), false};
}

std::optional<NoltAbcManager::Bytes> textBytes(engine::AssetBundle& bundle, std::string_view name) {
    const auto asset = bundle.LoadAsset<engine::TextAsset>(name);
    if (!asset) {
        return std::nullopt;
    }
    return NoltAbcManager::Bytes(asset->bytes().begin(), asset->bytes().end());
}

// A name that is to become part of a path; logged and refused when unsafe.
bool safeName(std::string_view name, std::string_view what) {
    if (const auto problem = engine::SafeName::ProblemOfRelativePath(name)) {
        Debuger::Err("the code-package container's " + std::string(what) + " is refused: " + *problem);
        return false;
    }
    return true;
}

template <class Map, class Value> void keepFirst(Map& map, std::string name, Value value, std::string_view what) {
    if (!map.emplace(name, std::move(value)).second) {
        Debuger::Wrn("the code-package container repeats the " + std::string(what) + " " + name +
                     "; the first is kept");
    }
}
} // namespace

NoltAbcManager& NoltAbcManager::Singleton() {
    return engine::ResetSingleton<NoltAbcManager>();
}

void NoltAbcManager::InitConfig(bool encryptFlag, bool oneBundle) {
    encrypt = encryptFlag;
    initFlag = true;
    hasData = true;
    bigFile = oneBundle;
}

void NoltAbcManager::InitConfig() {
    initFlag = true;
}

void NoltAbcManager::configureFromBuildIn() {
    const std::string fileName = NoltBibConf::ResName();
    const std::string path = NoltPathUtil::GetABBuildinPath(fileName, false);
    InitConfig();
    if (!engine::File::Exists(engine::StreamingAssets::ToFilePath(path))) {
        return;
    }
    const auto head = engine::AssetBundle::LoadFromFile(path, NoltBibConf::ResOffset);
    if (!head) {
        return;
    }
    const auto bytes = textBytes(*head, std::filesystem::path(fileName).stem().string());
    head->Unload(true);
    try {
        const auto config = BibContainerConfig::Read(bytes.value_or(Bytes{}));
        if (config.codePackage) {
            InitConfig(config.encrypt, config.oneFile);
        }
    } catch (const std::exception& error) {
        Debuger::Err("the build-in container configuration cannot be read", error.what());
    }
}

void NoltAbcManager::Init(bool useThis) {
    if (!initFlag) {
        configureFromBuildIn();
    }
    if (!hasData) {
        return;
    }
    if (!useThis) {
        Debuger::Wrn("abc is not used");
        drop();
        return;
    }
    if (loaded) {
        return;
    }
    Debuger::Wrn("start init AbcManager");
    const ContainerFile file = containerFile();
    const auto bundle = engine::AssetBundle::LoadFromFile(file.path, NoltBibConf::ResAbcOffset);
    std::optional<Bytes> bytes;
    std::optional<Bytes> signature;
    if (bundle) {
        bytes = textBytes(*bundle, kAssetName);
        signature = textBytes(*bundle, kSignatureAssetName);
        bundle->Unload(true);
    }
    if (!bytes) {
        Debuger::Wrn("abc config load failed");
        return;
    }
    try {
        read(file.path, *bytes);
    } catch (const PackedTableError& error) {
        Debuger::Err("abc config load failed", error.what());
        drop();
        return;
    }
    dllFromDataFolder = file.inDataFolder;
    dllSignature = std::move(signature);
}

void NoltAbcManager::read(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto config = AbcContainerConfig::Read(bytes, encrypt);
    drop();
    if (!config.dll.empty()) {
        dll = std::move(config.dll);
    }
    for (auto& [name, dependencies] : config.dependencies) {
        keepFirst(depMap, std::move(name), std::move(dependencies), "dependencies of");
    }
    for (auto& bean : config.beans) {
        keepFirst(beanMap, std::move(bean.name), std::move(bean.data), "table");
    }
    OffsetMap offsets;
    NameMap newNames;
    for (auto& entry : config.bundles) {
        if (!safeName(entry.name, "bundle name") || !safeName(entry.newName, "file name of " + entry.name)) {
            continue;
        }
        if (bigFile) {
            keepFirst(offsets, std::move(entry.name), entry.offset, "bundle");
        } else {
            keepFirst(newNames, std::move(entry.name), std::move(entry.newName), "bundle");
        }
    }
    // The inherited tables are set once: a later read of the same container finds them in place.
    if (!bundleTablesSet) {
        if (bigFile) {
            NoltBibManager::Init(encrypt, path, std::move(offsets));
        } else {
            NoltBibManager::Init(encrypt, std::move(newNames));
        }
        bundleTablesSet = true;
    }
    loaded = true;
}

void NoltAbcManager::drop() {
    dll.reset();
    depMap.clear();
    beanMap.clear();
    dllFromDataFolder = false;
    dllSignature.reset();
    loaded = false;
}

const NoltAbcManager::Bytes* NoltAbcManager::GetBean(std::string_view beanName) const {
    const auto it = beanMap.find(beanName);
    return it == beanMap.end() ? nullptr : &it->second;
}

const std::vector<std::string>* NoltAbcManager::GetDependence(std::string_view resName) const {
    const auto it = depMap.find(resName);
    return it == depMap.end() ? nullptr : &it->second;
}

bool NoltAbcManager::Contains(const std::string& resName) {
    return loaded && NoltBibManager::Contains(resName);
}

int NoltAbcManager::HeldVersion(const std::string& resName) {
    return Contains(resName) ? 0 : kNone;
}

std::shared_ptr<engine::AssetBundle> NoltAbcManager::immediateLoad(const std::string& resName) {
    return loaded ? NoltBibManager::immediateLoad(resName) : nullptr;
}

std::shared_ptr<engine::AssetBundleCreateRequest> NoltAbcManager::asyncLoad(const std::string& resName) {
    return loaded ? NoltBibManager::asyncLoad(resName) : engine::AssetBundleCreateRequest::Finished(nullptr);
}

} // namespace nolt
