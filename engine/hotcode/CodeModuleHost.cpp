#include "engine/hotcode/CodeModuleHost.h"

#include "engine/core/World.h"

namespace engine {

namespace {
bool& keepRunning() {
    static bool flag = false;
    static const bool registered = (World::OnReset(&flag, [] { flag = false; }), true);
    (void)registered;
    return flag;
}
} // namespace

void CodeModuleHost::RequestKeepRunning() {
    keepRunning() = true;
}

bool CodeModuleHost::keepRunningRequested() {
    return keepRunning();
}

} // namespace engine
