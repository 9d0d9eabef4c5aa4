#pragma once
// Dotted version texts for the game: comparison part by part as integers (a part that is not a
// number counts 0; the shorter version compares equal when its parts match), and the plain sum
// of the parts. Stateless; any thread.

#include <string_view>

namespace nolt {

class NoltVersionCompare {
public:
    // 1 when v1 is newer, -1 when older, 0 when equal; an empty text is older than any other.
    [[nodiscard]] static int CompareVersion(std::string_view v1, std::string_view v2);
    // The sum of the numeric parts: 1.2.3 and 3.2.1 both give 6.
    [[nodiscard]] static int ConvertToIntVersion(std::string_view ver);
};

} // namespace nolt
