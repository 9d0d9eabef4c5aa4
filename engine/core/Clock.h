#pragma once
// Where the engine reads time from: a monotonic count of seconds and the local date and time.
// The wall clock follows the machine, its local time in TimeZone's zone; the manual clock moves
// only when told, so tests decide every instant. Both may be read from any thread.

#include "engine/core/DateTime.h"

#include <atomic>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary start.
    [[nodiscard]] virtual double Seconds() const = 0;
    [[nodiscard]] virtual DateTime LocalNow() const = 0;
};

class WallClock final : public Clock {
public:
    [[nodiscard]] double Seconds() const override;
    [[nodiscard]] DateTime LocalNow() const override;
};

// Starts at 0 seconds on 2026-01-01 12:00 local time unless told otherwise.
class ManualClock final : public Clock {
public:
    [[nodiscard]] double Seconds() const override { return seconds.load(); }
    [[nodiscard]] DateTime LocalNow() const override;

    void Advance(double deltaSeconds);
    // Sets the local date and time; the monotonic count is not changed.
    void SetLocalTime(const DateTime& localTime);

private:
    std::atomic<double> seconds{0.0};
    std::atomic<double> localOffset{DateTime{2026, 1, 1, 12, 0, 0, 0}.ToLocalSeconds()};
};

} // namespace engine
