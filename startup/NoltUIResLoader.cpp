#include "startup/NoltUIResLoader.h"

#include "resources/NoltResManager.h"

#include <algorithm>
#include <cctype>

namespace nolt {

engine::ui::UIPackage::LoadResource NoltUIResLoader::Make(std::shared_ptr<std::vector<std::string>> resList) {
    return [resList](const std::string& name, const std::string&, const engine::AssetType&,
                     engine::ui::DestroyMethod& destroyMethod) -> std::shared_ptr<engine::Asset> {
        destroyMethod = engine::ui::DestroyMethod::None;
        if (name.find("!a") != std::string::npos)
            return nullptr;
        std::string resName = name;
        std::transform(resName.begin(), resName.end(), resName.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        resList->push_back(resName);
        return NoltResManager::Singleton().LoadObjSync(resName).asset();
    };
}

void NoltUIResLoader::ReturnAll(std::vector<std::string>& resList) {
    const auto names = std::move(resList);
    resList.clear();
    for (const auto& name : names)
        NoltResManager::Singleton().ReturnObj(name);
}

} // namespace nolt
