/*
 * Reads the machine's steady and system clocks for wall time, and derives manual time from a
 * stored count and offset.
 */
#include "engine/core/Clock.h"

#include "engine/core/TimeZone.h"

#include <chrono>

namespace engine {

double WallClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime WallClock::LocalNow() const {
    using namespace std::chrono;
    const double utcSeconds = duration<double>(system_clock::now().time_since_epoch()).count();
    return DateTime::FromLocalSeconds(utcSeconds + TimeZone::UtcOffsetSeconds());
}

DateTime ManualClock::LocalNow() const {
    return DateTime::FromLocalSeconds(localOffset.load() + seconds.load());
}

void ManualClock::Advance(double deltaSeconds) {
    seconds.store(seconds.load() + deltaSeconds);
}

void ManualClock::SetLocalTime(const DateTime& localTime) {
    // Taking off the current count makes LocalNow return localTime at once: 1000 s set at count 30
    // stores 970.
    localOffset.store(localTime.ToLocalSeconds() - seconds.load());
}

} // namespace engine
