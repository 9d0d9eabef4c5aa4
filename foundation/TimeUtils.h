#pragma once
// The server-corrected clock: the device's local clock shifted by the difference the server
// last reported. Ticks are 100 ns counted from 0001-01-01 00:00. Until the server reports, the
// shift is zero. Class-wide state, set up at first use; main thread.

#include "engine/core/DateTime.h"

#include <cstdint>

namespace nolt {

class TimeUtils {
public:
    static void setServerTime(std::int64_t serverTick);
    // The server's clock now.
    [[nodiscard]] static std::int64_t currentTick();
    [[nodiscard]] static engine::DateTime currentDateTime();
    // Without clientLocal: currentTick in milliseconds, counted from the year 1. With it: the
    // milliseconds since 1970-01-01 00:00 universal time by the device clock, for either utc.
    [[nodiscard]] static std::int64_t currentMilliseconds(bool utc = false, bool clientLocal = false);
    // 1970-01-01 00:00 plus the milliseconds, plus 8 hours when isAdd.
    [[nodiscard]] static engine::DateTime epochMillisToDateTime(std::int64_t milliseconds, bool isAdd = true);
};

} // namespace nolt
