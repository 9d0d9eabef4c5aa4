#pragma once
// Numbers as a person writes them for the player: durations ("0.4 s", "12 s", "1 min 5 s",
// "2 h 3 min") and sizes ("512 B", "3.5 KB", "13.98 MB", in units of 1024 as the start-up's
// own size texts count). Pure functions.

#include <cstdint>
#include <string>

namespace app {

class PlayerText {
public:
    [[nodiscard]] static std::string Duration(double seconds);
    [[nodiscard]] static std::string Size(std::int64_t bytes);
};

} // namespace app
