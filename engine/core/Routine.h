#pragma once
// A resumable routine: MoveNext runs it to its next pause and answers whether it paused (true)
// or finished (false); Current says what it waits for. An error raised inside a routine comes
// out of MoveNext, after which the routine counts as finished.

#include <memory>
#include <variant>

namespace engine {

class Routine;
using RoutinePtr = std::shared_ptr<Routine>;

// Wait for n seconds of scaled game time.
struct WaitForSeconds {
    float seconds = 0.0f;
};

// Something that finishes on a later frame (a bundle load, a web request).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    [[nodiscard]] virtual bool isDone() const = 0;
    [[nodiscard]] virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// What a routine waits for: nothing (the next frame), scaled time, a nested routine (run it
// first) or an async operation.
using YieldValue = std::variant<std::monostate, WaitForSeconds, RoutinePtr, AsyncOperationPtr>;

class Routine {
public:
    virtual ~Routine() = default;
    virtual bool MoveNext() = 0;
    [[nodiscard]] virtual YieldValue Current() const = 0;
};

// Wait for n seconds of real time; itself a routine, paused until the time is reached. The
// time starts counting at its first step.
class WaitForSecondsRealtime final : public Routine {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    bool MoveNext() override;
    [[nodiscard]] YieldValue Current() const override { return {}; }

private:
    float seconds;
    double waitUntil = -1.0;
};

[[nodiscard]] inline RoutinePtr WaitRealtime(float seconds) {
    return std::make_shared<WaitForSecondsRealtime>(seconds);
}

} // namespace engine
