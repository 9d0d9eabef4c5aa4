#include "resources/NoltObbManager.h"

namespace nolt {

NoltObbManager& NoltObbManager::Singleton() {
    static NoltObbManager manager;
    return manager;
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

} // namespace nolt
