/*
 * Turns a requested bundle name into a key and opens the bundle either at an offset inside one
 * container file or as a separate build-in file. Look-ups and load hooks first go through
 * ensureConfigured, which tries the configuration once and leads to one of the two Init overloads.
 * An engaged offsetMap is the sign that an Init has run, even when the map is empty. Look-ups try
 * offsetMap before nameMap, and the encrypted flag picks the reader in both cases.
 */
#include "resources/NoltBibManager.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "resources/AssetBundleExtension.h"
#include "resources/BibContainerConfig.h"
#include "resources/NoltBibConf.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"

#include <filesystem>

namespace nolt {

namespace {
// A dot anywhere in the name counts, folder part included: "ui/main" becomes "ui/main.9", while
// "ui/main.json" and "v1.2/main" stay as they are.
std::string withSuffix(std::string name) {
    if (name.find('.') == std::string::npos) {
        name += NoltPathUtil::abSuffix;
    }
    return name;
}
} // namespace

NoltBibManager& NoltBibManager::Singleton() {
    return engine::ResetSingleton<NoltBibManager>();
}

void NoltBibManager::Init(bool encrypt, const std::string& path, OffsetMap bibMap) {
    if (offsetMap) {
        Debuger::Wrn("bib manager has been initialized");
        return;
    }
    encrypted = encrypt;
    bibPath = path;
    offsetMap = std::move(bibMap);
    nameMap.clear();
}

void NoltBibManager::Init(bool encrypt, NameMap newNameMap) {
    if (offsetMap) {
        Debuger::Wrn("bib manager has been initialized");
        return;
    }
    encrypted = encrypt;
    // Engages an empty map: this marks the manager as initialized, and every look-up in it misses
    // and falls through to nameMap.
    offsetMap.emplace();
    nameMap = std::move(newNameMap);
}

void NoltBibManager::ensureConfigured() {
    if (offsetMap || configurationRead || engine::Application::isEditor()) {
        return;
    }
    // Set before the attempt, so a missing or unreadable container is tried once and not again on
    // every look-up.
    configurationRead = true;
    try {
        readConfiguration();
    } catch (const std::exception& error) {
        Debuger::Err(std::string(error.what()) + "\n" + engine::Debug::TypeName(error) +
                     " reading the build-in container configuration");
    }
}

void NoltBibManager::readConfiguration() {
    const std::string fileName = NoltBibConf::ResName();
    const std::string path = NoltPathUtil::GetABBuildinPath(fileName, false);
    if (!engine::File::Exists(engine::StreamingAssets::ToFilePath(path))) {
        Debuger::Wrn("no build-in container in this package", path);
        return;
    }
    const auto head = engine::AssetBundle::LoadFromFile(path, NoltBibConf::ResOffset);
    if (!head) {
        return;
    }
    // The configuration is a text asset named like the container file without its extension.
    const auto asset = head->LoadAsset<engine::TextAsset>(std::filesystem::path(fileName).stem().string());
    // The bytes are copied out before the Unload(true) below, which destroys the loaded asset
    // along with the bundle.
    const auto bytes =
        asset ? std::vector<std::uint8_t>(asset->bytes().begin(), asset->bytes().end()) : std::vector<std::uint8_t>();
    head->Unload(true);
    if (!asset) {
        return;
    }
    const auto config = BibContainerConfig::Read(bytes);
    OffsetMap offsets;
    NameMap newNames;
    for (const auto& entry : config.entries) {
        md5Map[entry.name] = entry.md5;
        // Recorded offsets do not count the ResConfLength bytes, so they are added here. With a
        // length of 1000, an entry recorded at 24 is opened at 1024. If a name is listed twice,
        // the last entry wins.
        offsets[entry.name] = entry.offset + NoltBibConf::ResConfLength;
        newNames[entry.name] = entry.newName;
    }
    // Only the table that fits the mode is handed over. The other was filled in the same loop and
    // is dropped on return.
    if (config.oneFile) {
        Init(config.encrypt, path, std::move(offsets));
    } else {
        Init(config.encrypt, std::move(newNames));
    }
}

const std::string& NoltBibManager::BibPath() {
    ensureConfigured();
    return bibPath;
}

bool NoltBibManager::doEncrypt() {
    ensureConfigured();
    return encrypted;
}

const NoltBibManager::MD5Table& NoltBibManager::MD5Map() {
    ensureConfigured();
    return md5Map;
}

int NoltBibManager::HeldVersion(const std::string& resName) {
    ensureConfigured();
    // The tables carry no version per bundle, so a held bundle reports 0 and any other kNone.
    return holds(KeyOf(resName)) ? 0 : kNone;
}

std::string NoltBibManager::KeyOf(const std::string& resName) {
    const std::string language = NoltPathUtil::resLanguage();
    // The dependency manager is asked only when a language is set. With language "en", a name
    // "ui/main" that has a variant gives "en/ui/main.9"; without a variant it gives "ui/main.9".
    const bool variant = !language.empty() && NoltResDepManager::Singleton().IsDefLanguage(resName);
    return withSuffix(variant ? language + "/" + resName : resName);
}

bool NoltBibManager::holds(const std::string& key) const {
    return (offsetMap && offsetMap->contains(key)) || nameMap.contains(key);
}

bool NoltBibManager::Contains(const std::string& withFolderResName) {
    ensureConfigured();
    // The caller supplies the folder, so no language is added here, unlike in HeldVersion, which
    // goes through KeyOf.
    return holds(withSuffix(withFolderResName));
}

bool NoltBibManager::loadsAtOnce(const std::string& resName, ResPriority priority) {
    ensureConfigured();
    return priority == ResPriority::Sync || !holds(KeyOf(resName));
}

std::shared_ptr<engine::AssetBundle> NoltBibManager::immediateLoad(const std::string& resName) {
    ensureConfigured();
    const std::string key = KeyOf(resName);
    if (offsetMap) {
        if (const auto it = offsetMap->find(key); it != offsetMap->end()) {
            return encrypted
                       ? AssetBundleExtension::LoadBibEncryptStream(bibPath, static_cast<std::uint64_t>(it->second))
                       : engine::AssetBundle::LoadFromFile(bibPath, static_cast<std::uint64_t>(it->second));
        }
    }
    if (const auto it = nameMap.find(key); it != nameMap.end()) {
        // False keeps the path helper from adding a suffix, so the new name must be listed exactly
        // as the file is called.
        const std::string path = NoltPathUtil::GetABBuildinPath(it->second, false);
        return encrypted ? AssetBundleExtension::LoadEncryptStream(path, 0) : engine::AssetBundle::LoadFromFile(path);
    }
    return nullptr;
}

std::shared_ptr<engine::AssetBundleCreateRequest> NoltBibManager::asyncLoad(const std::string& resName) {
    ensureConfigured();
    const std::string key = KeyOf(resName);
    if (offsetMap) {
        if (const auto it = offsetMap->find(key); it != offsetMap->end()) {
            return encrypted ? AssetBundleExtension::LoadBibEncryptStreamAsync(bibPath,
                                                                               static_cast<std::uint64_t>(it->second))
                             : engine::AssetBundle::LoadFromFileAsync(bibPath, static_cast<std::uint64_t>(it->second));
        }
    }
    if (const auto it = nameMap.find(key); it != nameMap.end()) {
        const std::string path = NoltPathUtil::GetABBuildinPath(it->second, false);
        return encrypted ? AssetBundleExtension::LoadEncryptStreamAsync(path, 0)
                         : engine::AssetBundle::LoadFromFileAsync(path);
    }
    // A finished request with a null bundle, so the caller gets a request object to complete even
    // for an unknown name.
    return engine::AssetBundleCreateRequest::Finished(nullptr);
}

} // namespace nolt
