#include "foundation/TimeUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/TimeZone.h"

namespace nolt {

namespace {

constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFromYearOneTo1970 = 62'135'596'800;
constexpr double kChinaOffsetSeconds = 8 * 3600.0;

engine::DateTime fromTicks(std::int64_t ticks) {
    const std::int64_t seconds = ticks / kTicksPerSecond - kSecondsFromYearOneTo1970;
    const auto milliseconds = static_cast<double>(ticks % kTicksPerSecond / kTicksPerMillisecond);
    return engine::DateTime::FromLocalSeconds(static_cast<double>(seconds) + milliseconds / 1000.0);
}

std::int64_t localTicksNow() {
    return engine::Engine::Instance().clock().LocalNow().Ticks();
}

struct State {
    std::int64_t mServerTick = localTicksNow();
    std::int64_t mLocalTick = mServerTick;
    // 1970-01-01 00:00 universal time, as the device's local time.
    engine::DateTime mEpochLocal = engine::DateTime::FromLocalSeconds(engine::TimeZone::UtcOffsetSeconds());
};

// Made on first use, since its start values read the clock.
State& state() {
    return engine::ResetSingleton<State>();
}

} // namespace

void TimeUtils::setServerTime(std::int64_t serverTick) {
    State& s = state();
    s.mServerTick = serverTick;
    s.mLocalTick = localTicksNow();
}

std::int64_t TimeUtils::currentTick() {
    const State& s = state();
    return localTicksNow() + s.mServerTick - s.mLocalTick;
}

engine::DateTime TimeUtils::currentDateTime() {
    return fromTicks(currentTick());
}

// Both forms count from the epoch in universal time; the utc form must not take the zone
// offset off a second time.
std::int64_t TimeUtils::currentMilliseconds(bool /*utc*/, bool clientLocal) {
    const State& s = state();
    if (s.mServerTick != 0 && !clientLocal) {
        return currentTick() / kTicksPerMillisecond;
    }
    return (localTicksNow() - s.mEpochLocal.Ticks()) / kTicksPerMillisecond;
}

engine::DateTime TimeUtils::epochMillisToDateTime(std::int64_t milliseconds, bool isAdd) {
    const double seconds = static_cast<double>(milliseconds / 1000) + static_cast<double>(milliseconds % 1000) / 1000.0;
    return engine::DateTime::FromLocalSeconds(seconds + (isAdd ? kChinaOffsetSeconds : 0.0));
}

} // namespace nolt
