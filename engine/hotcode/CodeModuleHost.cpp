#include "engine/hotcode/CodeModuleHost.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct State {
    bool keepRunning = false;
};

bool& keepRunning() {
    return ResetState<State>().keepRunning;
}
} // namespace

void CodeModuleHost::RequestKeepRunning() {
    keepRunning() = true;
}

bool CodeModuleHost::keepRunningRequested() {
    return keepRunning();
}

} // namespace engine
