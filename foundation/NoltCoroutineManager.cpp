#include "foundation/NoltCoroutineManager.h"

#include "engine/app/Debug.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetSingleton.h"

#include <vector>

namespace nolt {

namespace {
struct State {
    engine::Handle<NoltCoroutineManager> singleton;
    std::unordered_map<std::string, std::shared_ptr<CoroutineTask>> mCoroutines;
};

State& state() {
    return engine::ResetState<State>();
}
} // namespace

// Steps one task's chain of routines: descends into nested routines and returns to parents
// within the frame, and hands every other wait to the engine's scheduler.
class NoltCoroutineManager::Wrapper final : public engine::Routine {
public:
    Wrapper(std::shared_ptr<CoroutineTask> task, engine::RoutinePtr co) : task(std::move(task)), now(std::move(co)) {}

    bool MoveNext() override {
        for (;;) {
            if (!task->Running) {
                removeEntry();
                return false;
            }
            if (task->Paused) {
                current = std::monostate{};
                return true;
            }
            if (!now) {
                task->Running = false;
                continue;
            }
            if (stepNow()) {
                return true;
            }
        }
    }

    [[nodiscard]] engine::YieldValue Current() const override { return current; }

private:
    // Steps `now` once; true when the wrapper must wait with `current`.
    bool stepNow() {
        bool paused = false;
        if (failed) {
            failed = false;
        } else if (!tryMoveNext(paused)) {
            failed = true;
            current = now->Current();
            return true;
        }
        if (paused) {
            engine::YieldValue value = now->Current();
            if (auto* nested = std::get_if<engine::RoutinePtr>(&value); nested && *nested) {
                parents.push_back(std::move(now));
                now = std::move(*nested);
                return false;
            }
            current = std::move(value);
            return true;
        }
        if (parents.empty()) {
            now.reset();
            task->Running = false;
            return false;
        }
        now = std::move(parents.back());
        parents.pop_back();
        return false;
    }

    bool tryMoveNext(bool& paused) {
        try {
            paused = now->MoveNext();
            return true;
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string(e.what()) + "\n" + engine::Debug::TypeName(e) + " in coroutine " +
                                    std::to_string(task->Id));
        } catch (...) {
            engine::Debug::LogError("unknown error\nin coroutine " + std::to_string(task->Id));
        }
        return false;
    }

    void removeEntry() {
        const auto it = state().mCoroutines.find(std::to_string(task->Id));
        if (it != state().mCoroutines.end() && it->second == task) {
            state().mCoroutines.erase(it);
        }
    }

    std::shared_ptr<CoroutineTask> task;
    engine::RoutinePtr now;
    std::vector<engine::RoutinePtr> parents;
    engine::YieldValue current;
    bool failed = false;
};

namespace {
engine::Coroutine delayedRoutine(float delay, bool realTime, std::function<void()> call) {
    if (delay > 0 && realTime) {
        co_yield engine::WaitRealtime(delay);
    } else if (delay >= 0) {
        co_yield engine::WaitForSeconds{delay};
    }
    if (call) {
        call();
    }
}

std::function<void()> bindParam(std::function<void(const std::any&)> callback, std::any param) {
    if (!callback) {
        return {};
    }
    return [callback = std::move(callback), param = std::move(param)] { callback(param); };
}
} // namespace

NoltCoroutineManager* NoltCoroutineManager::Singleton() {
    return state().singleton.get();
}

const std::unordered_map<std::string, std::shared_ptr<CoroutineTask>>& NoltCoroutineManager::Coroutines() {
    return state().mCoroutines;
}

void NoltCoroutineManager::Awake() {
    State& s = state();
    s.singleton = this;
    s.mCoroutines.clear();
}

void NoltCoroutineManager::OnDestroy() {
    State& s = state();
    for (auto& [key, task] : s.mCoroutines) {
        task->Running = false;
    }
    s.mCoroutines.clear();
}

std::int64_t NoltCoroutineManager::startCoroutine(engine::RoutinePtr co) {
    if (!gameObject()->activeInHierarchy()) {
        return -1;
    }
    auto task = std::make_shared<CoroutineTask>(newId());
    state().mCoroutines[std::to_string(task->Id)] = task;
    StartCoroutine(std::make_shared<Wrapper>(task, std::move(co)));
    return task->Id;
}

void NoltCoroutineManager::stopCoroutine(std::int64_t id) {
    State& s = state();
    const auto it = s.mCoroutines.find(std::to_string(id));
    if (it == s.mCoroutines.end()) {
        return;
    }
    it->second->Running = false;
    s.mCoroutines.erase(it);
}

void NoltCoroutineManager::pauseCoroutine(std::int64_t id) {
    State& s = state();
    const auto it = s.mCoroutines.find(std::to_string(id));
    if (it == s.mCoroutines.end()) {
        engine::Debug::LogError("coroutine: " + std::to_string(id) + " is not exist!");
        return;
    }
    it->second->Paused = true;
}

void NoltCoroutineManager::resumeCoroutine(std::int64_t id) {
    State& s = state();
    const auto it = s.mCoroutines.find(std::to_string(id));
    if (it == s.mCoroutines.end()) {
        engine::Debug::LogError("coroutine: " + std::to_string(id) + " is not exist!");
        return;
    }
    it->second->Paused = false;
}

std::int64_t NoltCoroutineManager::delayedCall(float delay, std::function<void()> callback) {
    return startDelayed(delay, false, std::move(callback));
}

std::int64_t NoltCoroutineManager::delayedCall(float delay, std::function<void(const std::any&)> callback,
                                               std::any param) {
    return startDelayed(delay, false, bindParam(std::move(callback), std::move(param)));
}

std::int64_t NoltCoroutineManager::realTimeDelayCall(float delay, std::function<void()> callback) {
    return startDelayed(delay, true, std::move(callback));
}

std::int64_t NoltCoroutineManager::realTimeDelayCall(float delay, std::function<void(const std::any&)> callback,
                                                     std::any param) {
    return startDelayed(delay, true, bindParam(std::move(callback), std::move(param)));
}

std::int64_t NoltCoroutineManager::startDelayed(float delay, bool realTime, std::function<void()> call) {
    return startCoroutine(delayedRoutine(delay, realTime, std::move(call)));
}

} // namespace nolt
