#include "resources/NoltAbcManager.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltAbcManager& NoltAbcManager::Singleton() {
    return engine::ResetSingleton<NoltAbcManager>();
}

void NoltAbcManager::Init(bool useThis) {
    initUseThis = useThis;
}

int NoltAbcManager::HeldVersion(const std::string&) {
    return kNone;
}

std::shared_ptr<engine::AssetBundle> NoltAbcManager::Open(const std::string&, int) {
    return nullptr;
}

void NoltAbcManager::OpenAsync(const std::string&, int, ResPriority, OnOpened onOpened) {
    onOpened({});
}

} // namespace nolt
