#include "sample/GameManager.h"

#include "engine/core/Coroutine.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"

namespace sample {

namespace {
// Runs on the system's task manager: the module sees the launcher's singletons.
engine::Coroutine firstFrame() {
    nolt::Debuger::Log("GameManager running on the task manager");
    co_yield nullptr;
    nolt::Debuger::Log("GameManager first frame after Initialize");
}
} // namespace

void GameManager::Initialize(engine::GameObject* launcher, bool debug) {
    nolt::Debuger::Log("GameManager.Initialize received", launcher ? launcher->name() : std::string("Null"), debug);
    auto* tasks = nolt::NoltCoroutineManager::Singleton();
    if (!tasks) {
        nolt::Debuger::Err("GameManager found no task manager");
        return;
    }
    tasks->startCoroutine(firstFrame());
}

} // namespace sample
