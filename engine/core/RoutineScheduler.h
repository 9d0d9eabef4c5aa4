#pragma once
// The engine's own routine runner. A routine started here runs its first step inside the start
// call; after that it is resumed once per frame in the routine stage when its wait is over.
// A nested routine runs first (its first step at once) and its parent continues in the same
// frame when it finishes. An error ends the routine and is reported to the engine log.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class RoutineScheduler {
public:
    CoroutineId Start(Behaviour* owner, RoutinePtr routine);
    void Stop(CoroutineId id);
    void StopAll(const Behaviour* owner);
    // Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
    void Tick();
    void Clear();
    [[nodiscard]] std::size_t RunningCount() const;

private:
    struct Entry;
    void step(Entry& entry);
    [[nodiscard]] static bool ready(const Entry& entry);

    std::vector<std::shared_ptr<Entry>> entries;
    CoroutineId lastId = 0;
};

} // namespace engine
