/*
 * Answers table lookups from byteMap, which LoadBeans fills as a whole and LoadBean extends on
 * demand. Both let updated tables win over packaged ones, and both lookups ask NoltAbcManager
 * first. A pointer found in the map points into its storage, so it ends with Clear or a forced
 * reload.
 */
#include "startup/NoltConfigManager.h"

#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceManager.h"
#include "startup/PackageTexts.h"

namespace nolt {

namespace {
const NoltConfigManager::Bytes* find(const std::map<std::string, NoltConfigManager::Bytes, std::less<>>& map,
                                     std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

std::shared_ptr<engine::AssetBundle> openPackage() {
    return NoltBibManager::Singleton().LoadAssetBundle(NoltPathUtil::ConfigBundleName);
}
} // namespace

NoltConfigManager& NoltConfigManager::Singleton() {
    return engine::ResetSingleton<NoltConfigManager>();
}

void NoltConfigManager::applyUpdated() {
    // insert_or_assign replaces a packaged table of the same name, so in LoadBeans this has to run
    // after TakeAll.
    NoltForceManager::Singleton().LoadBean(
        [this](const std::string& name, const Bytes& data) { byteMap.insert_or_assign(name, data); }, "");
}

void NoltConfigManager::LoadBeans(bool forceReload) {
    if (forceReload) {
        byteMap.clear();
    }
    // A filled map skips the package and only takes the updated tables again.
    if (byteMap.empty()) {
        const auto package = openPackage();
        if (!package) {
            Debuger::Err("there is no configuration table");
            return;
        }
        PackageTexts::TakeAll(*package, byteMap);
    }
    applyUpdated();
}

const NoltConfigManager::Bytes* NoltConfigManager::GetData(std::string_view name) const {
    if (const auto* packed = NoltAbcManager::Singleton().GetBean(name)) {
        return packed;
    }
    return find(byteMap, name);
}

const NoltConfigManager::Bytes* NoltConfigManager::LoadBean(std::string_view name) {
    if (const auto* packed = NoltAbcManager::Singleton().GetBean(name)) {
        return packed;
    }
    // The updated tables come first, so the package is opened only for a name they lack and cannot
    // hide an updated table.
    if (!byteMap.contains(name)) {
        applyUpdated();
    }
    if (!byteMap.contains(name)) {
        if (const auto package = openPackage()) {
            PackageTexts::TakeOne(*package, name, byteMap);
        }
    }
    return find(byteMap, name);
}

void NoltConfigManager::Clear() {
    byteMap.clear();
}

} // namespace nolt
