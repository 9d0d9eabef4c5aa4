/*
 * Converts between calendar fields and seconds or ticks with the chrono calendar. Local time is
 * counted as if it had no offset or clock changes, so each day has 86400 seconds.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
using namespace std::chrono;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysFromYearOneTo1970 = 719'162;
} // namespace

DateTime DateTime::FromLocalSeconds(double localSeconds) {
    // Floor, not truncation, keeps times before 1970 right: -0.5 gives whole second -1 and 500 ms,
    // which is 1969-12-31 23:59:59.500.
    const double wholeSeconds = std::floor(localSeconds);
    const auto total = static_cast<std::int64_t>(wholeSeconds);
    const sys_days dayPoint{floor<days>(seconds{total})};
    const year_month_day ymd{dayPoint};
    const std::int64_t secondOfDay = total - duration_cast<seconds>(dayPoint.time_since_epoch()).count();

    DateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Second 3725 of the day splits into 1 h, 62 % 60 = 2 min and 5 s.
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    t.millisecond = static_cast<int>((localSeconds - wholeSeconds) * 1000.0);
    return t;
}

double DateTime::ToLocalSeconds() const {
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    const auto daysSinceEpoch = sys_days{ymd}.time_since_epoch().count();
    return static_cast<double>(daysSinceEpoch) * 86400.0 + hour * 3600.0 + minute * 60.0 + second +
           millisecond / 1000.0;
}

std::int64_t DateTime::Ticks() const {
    // The fraction is dropped here because the milliseconds are added below as whole ticks, 10,000
    // each: 250 ms adds 2,500,000.
    const auto wholeSeconds = static_cast<std::int64_t>(std::floor(ToLocalSeconds()));
    return (wholeSeconds + kDaysFromYearOneTo1970 * 86400) * kTicksPerSecond +
           static_cast<std::int64_t>(millisecond) * 10'000;
}

bool DateTime::IsValid() const {
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years, so 29 February passes for 2024 but not for 2023.
    return year >= 1 && year <= 9999 && ymd.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

} // namespace engine
