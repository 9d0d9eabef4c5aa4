#include "resources/NoltResDepManager.h"

#include "engine/core/ResetSingleton.h"
#include "resources/NoltPathUtil.h"

#include <algorithm>

namespace nolt {

NoltResDepManager& NoltResDepManager::Singleton() {
    return engine::ResetSingleton<NoltResDepManager>();
}

std::optional<std::vector<std::string>> NoltResDepManager::GetDependence(std::string_view resName, bool) const {
    const auto it = depConfMap.find(resName);
    if (it == depConfMap.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool NoltResDepManager::IsDefLanguage(std::string_view resName, std::string_view) const {
    const std::string language = NoltPathUtil::resLanguage();
    if (std::find(languageList.begin(), languageList.end(), language) == languageList.end()) {
        return false;
    }
    return lanaugeConfMap.find(resName) != lanaugeConfMap.end();
}

void NoltResDepManager::LoadDeps(bool /*forceReload*/) {
    ++loadDepsCount;
}

bool NoltResDepManager::HasLanguage(std::string_view language) const {
    return std::find(languageList.begin(), languageList.end(), language) != languageList.end();
}

} // namespace nolt
