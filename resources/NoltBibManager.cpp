#include "resources/NoltBibManager.h"

#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "resources/AssetBundleExtension.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"

namespace nolt {

namespace {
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
    offsetMap.emplace();
    nameMap = std::move(newNameMap);
}

void NoltBibManager::ensureConfigured() const {
    if (!offsetMap) {
        (void)NoltABManager::Singleton();
    }
}

const std::string& NoltBibManager::BibPath() const {
    ensureConfigured();
    return bibPath;
}

bool NoltBibManager::doEncrypt() const {
    ensureConfigured();
    return encrypted;
}

std::string NoltBibManager::KeyOf(const std::string& resName) {
    const std::string language = NoltPathUtil::resLanguage();
    const bool variant = !language.empty() && NoltResDepManager::Singleton().IsDefLanguage(resName);
    return withSuffix(variant ? language + "/" + resName : resName);
}

bool NoltBibManager::holds(const std::string& key) const {
    return (offsetMap && offsetMap->contains(key)) || nameMap.contains(key);
}

bool NoltBibManager::Contains(const std::string& withFolderResName) {
    ensureConfigured();
    return holds(withSuffix(withFolderResName));
}

bool NoltBibManager::loadsAtOnce(const std::string& resName, ResPriority priority) const {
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
    return engine::AssetBundleCreateRequest::Finished(nullptr);
}

} // namespace nolt
