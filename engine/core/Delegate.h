#pragma once
// A callable with identity, for callbacks that are added, removed and compared later.
// Two delegates are equal when they bind the same method of the same target, or when one
// is a copy of the other (lambdas get a fresh identity when they are wrapped).

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class Signature> class Delegate;

template <class R, class... Args> class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F>
        requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
    Delegate(F fn) : call(std::move(fn)), target(nextLambdaId()) {}

    // Binds a member function: equal to any other binding of the same object and method.
    template <class T> static Delegate Bind(T* object, R (T::*method)(Args...)) {
        Delegate d;
        d.call = [object, method](Args... args) { return (object->*method)(std::forward<Args>(args)...); };
        d.target = reinterpret_cast<std::uintptr_t>(object);
        static_assert(sizeof(method) <= sizeof(d.method));
        std::memcpy(d.method, &method, sizeof(method));
        return d;
    }

    R operator()(Args... args) const { return call(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target == b.target && std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return !a; }

private:
    static std::uintptr_t nextLambdaId() {
        // Odd numbers never collide with object addresses, which are aligned.
        static std::atomic<std::uintptr_t> counter{1};
        return counter.fetch_add(2);
    }

    std::function<R(Args...)> call;
    std::uintptr_t target = 0;
    unsigned char method[2 * sizeof(void*)] = {};
};

using Action = Delegate<void()>;

// A multicast list of delegates: added in order, removed by identity, invoked on a snapshot
// so a handler may add or remove handlers while it runs.
template <class... Args> class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) {
        if (handler) {
            handlers.push_back(std::move(handler));
        }
    }
    // Removes the most recently added equal handler, as multicast delegates do.
    void Remove(const Handler& handler) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if (*it == handler) {
                handlers.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() { handlers.clear(); }
    [[nodiscard]] bool Empty() const { return handlers.empty(); }
    [[nodiscard]] std::size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = handlers;
        for (const auto& handler : snapshot) {
            handler(args...);
        }
    }

private:
    std::vector<Handler> handlers;
};

} // namespace engine
