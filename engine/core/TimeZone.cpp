#include "engine/core/TimeZone.h"

#include "engine/core/World.h"

#include <atomic>
#include <ctime>

namespace engine {

namespace {

struct State {
    std::atomic<bool> fixed{false};
    std::atomic<double> offset{0.0};
};

State& state() {
    static State s;
    static const bool registered = (World::OnReset(&s, [] { TimeZone::UseSystemZone(); }), true);
    (void)registered;
    return s;
}

double systemOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<double>(local.tm_gmtoff);
}

} // namespace

double TimeZone::UtcOffsetSeconds() {
    const auto& s = state();
    return s.fixed ? s.offset.load() : systemOffset();
}

void TimeZone::SetUtcOffset(double seconds) {
    auto& s = state();
    s.offset = seconds;
    s.fixed = true;
}

void TimeZone::UseSystemZone() {
    state().fixed = false;
}

} // namespace engine
