/*
 * Keeps both callbacks in one world-scoped State and hands them out by reference, so installing
 * one is a plain assignment and an empty std::function means none is installed.
 */
#include "presentation/LoadWrapper.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

namespace {
struct State {
    std::function<void(LoadWrapper*, int)> WrapperEnableAction;
    std::function<void(LoadWrapper*)> WrapperDesroyAction;
};
} // namespace

std::function<void(LoadWrapper*, int)>& LoadWrapper::WrapperEnableAction() {
    return engine::ResetState<State>().WrapperEnableAction;
}

std::function<void(LoadWrapper*)>& LoadWrapper::WrapperDesroyAction() {
    return engine::ResetState<State>().WrapperDesroyAction;
}

void LoadWrapper::OnEnable() {
    if (const auto& action = WrapperEnableAction()) {
        action(this, num);
    }
    // Advances even when no callback ran, so one installed after two enablings first receives 2.
    ++num;
}

void LoadWrapper::OnDestroy() {
    if (const auto& action = WrapperDesroyAction()) {
        action(this);
    }
}

} // namespace nolt
