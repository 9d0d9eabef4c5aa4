#pragma once
// The class-wide list of handlers whose threads were made, for StopAll. Thread-safe; a handler
// leaves it when it is destroyed. ForEachAndClear works without holding the register's lock
// while it calls on a handler, so that call may make, start, stop or end any handler.

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace nolt {

template <class Handler> class ThreadRegister {
public:
    static void Add(Handler* handler) {
        State& s = state();
        std::lock_guard guard(s.lock);
        if (std::find(s.list.begin(), s.list.end(), handler) == s.list.end()) {
            s.list.push_back(handler);
        }
    }

    // A handler that a ForEachAndClear on another thread is calling on is waited for; one it
    // has yet to reach is passed over.
    static void Remove(Handler* handler) {
        State& s = state();
        std::unique_lock guard(s.lock);
        std::erase(s.list, handler);
        for (Visit* visit : s.visits) {
            std::erase(visit->pending, handler);
        }
        s.done.wait(guard, [&] {
            return std::none_of(s.visits.begin(), s.visits.end(), [&](const Visit* visit) {
                return visit->current == handler && visit->thread != std::this_thread::get_id();
            });
        });
    }

    // Takes every registered handler out of the register, then calls fn on each, in order.
    template <class Fn> static void ForEachAndClear(Fn fn) {
        State& s = state();
        Visit visit;
        {
            std::lock_guard guard(s.lock);
            visit.pending.swap(s.list);
            s.visits.push_back(&visit);
        }
        for (;;) {
            Handler* handler = nullptr;
            {
                std::lock_guard guard(s.lock);
                if (visit.pending.empty()) {
                    std::erase(s.visits, &visit);
                    return;
                }
                handler = visit.pending.front();
                visit.pending.erase(visit.pending.begin());
                visit.current = handler;
            }
            fn(*handler);
            {
                std::lock_guard guard(s.lock);
                visit.current = nullptr;
            }
            s.done.notify_all();
        }
    }

private:
    // One ForEachAndClear in progress: the handlers it has yet to reach and the one it is on.
    struct Visit {
        std::vector<Handler*> pending;
        Handler* current = nullptr;
        std::thread::id thread = std::this_thread::get_id();
    };
    struct State {
        std::mutex lock;
        std::condition_variable done;
        std::vector<Handler*> list;
        std::vector<Visit*> visits;
    };
    static State& state() {
        static State s;
        return s;
    }
};

} // namespace nolt
