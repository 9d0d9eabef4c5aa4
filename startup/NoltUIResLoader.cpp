#include "startup/NoltUIResLoader.h"

#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "resources/NoltResManager.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace nolt {

namespace {
// Windows made per package name; several start-up windows share one package.
struct State {
    std::map<std::string, int> packageUsers;
};

std::map<std::string, int>& packageUsers() {
    return engine::ResetState<State>().packageUsers;
}
} // namespace

engine::ui::UIPackage::LoadResource NoltUIResLoader::Make(std::shared_ptr<std::vector<std::string>> resList) {
    return [resList](const std::string& name, const std::string&, const engine::AssetType&,
                     engine::ui::DestroyMethod& destroyMethod) -> std::shared_ptr<engine::Asset> {
        destroyMethod = engine::ui::DestroyMethod::None;
        if (name.find("!a") != std::string::npos) {
            return nullptr;
        }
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
    for (const auto& name : names) {
        NoltResManager::Singleton().ReturnObj(name);
    }
}

std::shared_ptr<engine::ui::GComponent>
NoltUIResLoader::CreateWindow(const std::string& windowName, const std::string& packageName,
                              const std::string& componentName, std::shared_ptr<std::vector<std::string>> resList) {
    std::shared_ptr<engine::ui::GComponent> window;
    try {
        (void)engine::ui::UIPackage::AddPackage(packageName, Make(std::move(resList)));
        window = std::dynamic_pointer_cast<engine::ui::GComponent>(
            engine::ui::UIPackage::CreateObject(packageName, componentName));
    } catch (const std::exception& error) {
        Debuger::Err(windowName + ":", error.what());
    }
    if (!window) {
        Debuger::Err(windowName + ": no component", componentName, "in the UI package", packageName);
        return window;
    }
    ++packageUsers()[packageName];
    return window;
}

void NoltUIResLoader::ReleasePackage(const std::string& packageName) {
    auto& users = packageUsers();
    if (const auto found = users.find(packageName); found != users.end() && --found->second > 0) {
        return;
    }
    users.erase(packageName);
    if (engine::ui::UIPackage::GetByName(packageName)) {
        (void)engine::ui::UIPackage::RemovePackage(packageName);
    }
}

} // namespace nolt
