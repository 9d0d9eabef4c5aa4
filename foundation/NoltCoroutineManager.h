#pragma once
// Runs the system's long-lived work as routines stepped once per frame, each under an id that
// can stop, pause and resume it. A chain of nested routines runs under one id; an error in any
// of them is logged and the chain goes on with the parent. Also offers delayed calls in scaled
// and real time. A component on the launcher's object; main thread only. Every start returns
// -1 and runs nothing while the manager's object is inactive.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "foundation/CoroutineTask.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace nolt {

class NoltCoroutineManager final : public engine::Behaviour {
public:
    // The manager that woke up last; null before and after its life.
    [[nodiscard]] static NoltCoroutineManager* Singleton();

    std::int64_t startCoroutine(engine::RoutinePtr co);
    void stopCoroutine(std::int64_t id);
    void pauseCoroutine(std::int64_t id);
    void resumeCoroutine(std::int64_t id);

    // A negative delay calls at once, inside the call; 0 on the next frame at the earliest.
    std::int64_t delayedCall(float delay, std::function<void()> callback);
    std::int64_t delayedCall(float delay, std::function<void(const std::any&)> callback, std::any param);
    std::int64_t realTimeDelayCall(float delay, std::function<void()> callback);
    std::int64_t realTimeDelayCall(float delay, std::function<void(const std::any&)> callback, std::any param);

    std::int64_t newId() { return ++curId; }

    // Registered tasks by the decimal text of their id.
    [[nodiscard]] static const std::unordered_map<std::string, std::shared_ptr<CoroutineTask>>& Coroutines();

    void Awake() override;
    void OnDestroy() override;

private:
    class Wrapper;

    std::int64_t startDelayed(float delay, bool realTime, std::function<void()> call);
    std::int64_t curId = 0;
};

} // namespace nolt
