#pragma once
// A local calendar date and time of day, as the device's clock shows it. Built from and turned
// into seconds since 1970-01-01 00:00 local time, so days and differences need no time zone.

#include <cstdint>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    [[nodiscard]] static DateTime FromLocalSeconds(double localSeconds);
    [[nodiscard]] double ToLocalSeconds() const;
    // 100-nanosecond ticks since 0001-01-01 00:00.
    [[nodiscard]] std::int64_t Ticks() const;
    // False for dates that do not exist, such as month 0 or 30 February.
    [[nodiscard]] bool IsValid() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace engine
