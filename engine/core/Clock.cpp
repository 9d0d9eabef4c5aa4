#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

double WallClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime WallClock::LocalNow() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction = duration<double>(now.time_since_epoch()).count() - static_cast<double>(whole);
    return DateTime::FromLocalSeconds(static_cast<double>(whole) + static_cast<double>(local.tm_gmtoff) + fraction);
}

DateTime ManualClock::LocalNow() const {
    return DateTime::FromLocalSeconds(localOffset.load() + seconds.load());
}

void ManualClock::Advance(double deltaSeconds) {
    seconds.store(seconds.load() + deltaSeconds);
}

void ManualClock::SetLocalTime(const DateTime& localTime) {
    localOffset.store(localTime.ToLocalSeconds() - seconds.load());
}

} // namespace engine
