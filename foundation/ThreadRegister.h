#pragma once
// The class-wide list of handlers whose threads were made, for StopAll. Thread-safe; a handler
// leaves it when it is destroyed.

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace nolt {

template <class Handler> class ThreadRegister {
public:
    static void Add(Handler* handler) {
        std::lock_guard guard(lock());
        auto& all = list();
        if (std::find(all.begin(), all.end(), handler) == all.end()) {
            all.push_back(handler);
        }
    }
    static void Remove(Handler* handler) {
        std::lock_guard guard(lock());
        std::erase(list(), handler);
    }
    // Calls fn on every registered handler and empties the register. Holds the lock meanwhile,
    // so a handler being destroyed elsewhere waits until fn is done with it.
    template <class Fn> static void ForEachAndClear(Fn fn) {
        std::lock_guard guard(lock());
        for (Handler* handler : list()) {
            fn(*handler);
        }
        list().clear();
    }

private:
    static std::mutex& lock() {
        static std::mutex m;
        return m;
    }
    static std::vector<Handler*>& list() {
        static std::vector<Handler*> handlers;
        return handlers;
    }
};

} // namespace nolt
