/*
 * Formats durations and sizes by stepping up through the units until the figure fits; a duration
 * is rounded before its unit is chosen, so 59.6 s reads "1 min" and not "60 s".
 */
#include "app/PlayerText.h"

#include <cmath>
#include <cstdio>

namespace app {

namespace {
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
} // namespace

std::string PlayerText::Duration(double seconds) {
    // Written as a negation so that NaN, like negative values and those under 0.05, reads "0 s".
    if (!(seconds >= 0.05)) {
        return "0 s";
    }
    // Tenths while they still matter to the reader, whole units after.
    if (seconds < 9.95) {
        return fixed(seconds, 1) + " s";
    }
    const auto whole = static_cast<long long>(std::llround(seconds));
    if (whole < 60) {
        return std::to_string(whole) + " s";
    }
    if (whole < 3600) {
        const long long rest = whole % 60;
        return std::to_string(whole / 60) + " min" + (rest ? " " + std::to_string(rest) + " s" : "");
    }
    // Hours drop the seconds, rounded to the nearest minute: 7380 s gives 7410 / 60 = 123 minutes,
    // "2 h 3 min".
    const long long minutes = (whole + 30) / 60;
    const long long rest = minutes % 60;
    return std::to_string(minutes / 60) + " h" + (rest ? " " + std::to_string(rest) + " min" : "");
}

std::string PlayerText::Size(std::int64_t bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes < 0 ? 0 : bytes) + " B";
    }
    const double kib = static_cast<double>(bytes) / 1024;
    // Below the point where the rounded figure would read 1024.
    if (kib < 1023.5) {
        // One decimal below 10, none from there on: 3584 bytes read "3.5 KB".
        return fixed(kib, kib < 10 ? 1 : 0) + " KB";
    }
    const double mib = kib / 1024;
    if (mib < 1024) {
        return fixed(mib, 2) + " MB";
    }
    return fixed(mib / 1024, 2) + " GB";
}

} // namespace app
