#pragma once
// The device's time zone as a fixed offset of local time from universal time. By default the
// machine's own offset; a test or a program may fix another. The wall clock's local time
// follows it. Readable from any thread; a fresh world goes back to the machine's zone.

namespace engine {

class TimeZone {
public:
    // Local time minus universal time, in seconds (28800 for UTC+8).
    [[nodiscard]] static double UtcOffsetSeconds();
    static void SetUtcOffset(double seconds);
    static void UseSystemZone();
};

} // namespace engine
