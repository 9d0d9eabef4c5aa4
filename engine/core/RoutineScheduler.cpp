/*
 * Runs routines as entries, each a stack of waiting parents with the innermost routine in now.
 * Start and Tick both go through step, which advances an entry until it pauses or ends and records
 * what it waits for; ready tests that record on later frames. Stopping only sets finished, and
 * Tick erases such entries after its loop.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

struct RoutineScheduler::Entry {
    CoroutineId id = 0;
    Handle<Behaviour> owner;
    // Only compared, never dereferenced: it still identifies the owner in StopAll once the handle
    // reads as null.
    const Behaviour* ownerKey = nullptr;
    std::vector<RoutinePtr> parents;
    RoutinePtr now;
    int resumeFrame = 0;
    float resumeTime = 0;
    AsyncOperationPtr operation;
    bool finished = false;
};

CoroutineId RoutineScheduler::Start(Behaviour* owner, RoutinePtr routine) {
    auto entry = std::make_shared<Entry>();
    entry->id = ++lastId;
    entry->owner = owner;
    entry->ownerKey = owner;
    entry->now = std::move(routine);
    // Listed before its first step, so the routine can already be stopped from within that step.
    entries.push_back(entry);
    step(*entry);
    return entry->id;
}

void RoutineScheduler::Stop(CoroutineId id) {
    for (auto& entry : entries) {
        if (entry->id == id) {
            entry->finished = true;
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& entry : entries) {
        if (entry->ownerKey == owner) {
            entry->finished = true;
        }
    }
}

bool RoutineScheduler::ready(const Entry& entry) {
    if (Time::frameCount() < entry.resumeFrame || Time::time() < entry.resumeTime) {
        return false;
    }
    return !entry.operation || entry.operation->isDone();
}

void RoutineScheduler::Tick() {
    // Routines started during the loop land beyond this count; they have already had their first
    // step this frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the shared pointer, because a step may start routines and reallocate the
        // vector.
        const auto entry = entries[i];
        const Behaviour* owner = entry->owner.get();
        // An inactive owner ends the routine for good; reactivating the object does not resume it.
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            entry->finished = true;
        }
        if (!entry->finished && ready(*entry)) {
            step(*entry);
        }
    }
    std::erase_if(entries, [](const auto& e) { return e->finished; });
}

void RoutineScheduler::step(Entry& entry) {
    entry.operation.reset();
    entry.resumeTime = 0;
    // The default wait: a routine that pauses in frame 10 is not ready before frame 11.
    entry.resumeFrame = Time::frameCount() + 1;
    while (!entry.finished) {
        // The innermost routine has finished, so its parent continues in this same pass, or the
        // entry ends if there is none.
        if (!entry.now) {
            entry.finished = entry.parents.empty();
            if (entry.finished) {
                return;
            }
            entry.now = std::move(entry.parents.back());
            entry.parents.pop_back();
        }
        bool paused = false;
        // An error ends the whole entry, so parents waiting on the failed routine are not resumed.
        if (!Engine::Instance().RunGuarded("coroutine", [&] { paused = entry.now->MoveNext(); })) {
            entry.finished = true;
            return;
        }
        if (!paused) {
            entry.now.reset();
            continue;
        }
        YieldValue value = entry.now->Current();
        // A null nested routine falls through and acts as a wait for the next frame.
        if (auto* nested = std::get_if<RoutinePtr>(&value); nested && *nested) {
            entry.parents.push_back(std::move(entry.now));
            entry.now = std::move(*nested);
            continue;
        }
        if (const auto* wait = std::get_if<WaitForSeconds>(&value)) {
            // At time 2.0 a wait of 0.5 makes the entry ready in the first later frame whose time
            // is at least 2.5.
            entry.resumeTime = Time::time() + wait->seconds;
        }
        if (auto* operation = std::get_if<AsyncOperationPtr>(&value)) {
            entry.operation = std::move(*operation);
        }
        return;
    }
}

void RoutineScheduler::Clear() {
    entries.clear();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->finished; }));
}

} // namespace engine
