#include "presentation/LoadWrapper.h"

#include "engine/core/World.h"

namespace nolt {

std::function<void(LoadWrapper*, int)> LoadWrapper::WrapperEnableAction;
std::function<void(LoadWrapper*)> LoadWrapper::WrapperDesroyAction;

namespace {
const bool resetRegistered = (engine::World::OnReset(&LoadWrapper::WrapperEnableAction,
                                                     [] {
                                                         LoadWrapper::WrapperEnableAction = nullptr;
                                                         LoadWrapper::WrapperDesroyAction = nullptr;
                                                     }),
                              true);
} // namespace

void LoadWrapper::OnEnable() {
    if (WrapperEnableAction) {
        WrapperEnableAction(this, num);
    }
    ++num;
}

void LoadWrapper::OnDestroy() {
    if (WrapperDesroyAction) {
        WrapperDesroyAction(this);
    }
}

} // namespace nolt
