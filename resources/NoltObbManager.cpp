#include "resources/NoltObbManager.h"

#include "engine/core/ResetSingleton.h"
#include "resources/NoltBibManager.h"

namespace nolt {

NoltObbManager& NoltObbManager::Singleton() {
    return engine::ResetSingleton<NoltObbManager>();
}

int NoltObbManager::GetVersion(const std::string&) const {
    return -1;
}

std::shared_ptr<engine::AssetBundle> NoltObbManager::LoadAssetBundle(const std::string&, int) {
    return nullptr;
}

void NoltObbManager::LoadAssetBundleAsync(const std::string& resName, int, const NoltABRequest::Callback& onCmp,
                                          ResPriority) {
    if (onCmp) {
        onCmp(resName, nullptr);
    }
}

int NoltObbManager::HeldVersion(const std::string& resName) {
    // The build-in container's key rule: the language folder, and ".9" for a name without a dot.
    return GetVersion(NoltBibManager::KeyOf(resName));
}

std::shared_ptr<engine::AssetBundle> NoltObbManager::Open(const std::string& resName, int version) {
    return LoadAssetBundle(resName, version);
}

void NoltObbManager::OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) {
    LoadAssetBundleAsync(
        resName, version,
        NoltABRequest::Callback(
            [onOpened = std::move(onOpened)](const std::string&, const std::shared_ptr<engine::AssetBundle>& bundle) {
                onOpened({bundle});
            }),
        priority);
}

} // namespace nolt
