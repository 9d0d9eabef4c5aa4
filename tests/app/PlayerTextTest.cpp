/*
 * Checks the short texts for durations and sizes, mostly at the values where rounding changes the
 * unit.
 */
#include "app/PlayerText.h"

#include <gtest/gtest.h>

namespace {

using app::PlayerText;

TEST(PlayerText, DurationsReadAsAPersonWritesThem) {
    // Rounding comes before the unit is chosen: 59.6 becomes 60 and so 1 min, and 7170 s, which is
    // 119.5 minutes, becomes 2 h. Negative values read as zero.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0 s"},          {-3, "0 s"},       {0.04, "0 s"},           {0.4, "0.4 s"},
        {9.94, "9.9 s"},     {9.96, "10 s"},    {12.4, "12 s"},          {59.4, "59 s"},
        {59.6, "1 min"},     {65, "1 min 5 s"}, {3599.4, "59 min 59 s"}, {3600, "1 h"},
        {3725, "1 h 2 min"}, {7170, "2 h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerText::Duration(c.seconds), c.text) << c.seconds;
    }
}

TEST(PlayerText, SizesCountInUnitsOf1024) {
    const struct {
        // 1048575 is one byte short of a megabyte, yet it reads 1.00 MB and not 1024 KB.
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {-1, "0 B"},      {0, "0 B"},           {1023, "1023 B"},     {1024, "1.0 KB"},       {3584, "3.5 KB"},
        {10240, "10 KB"}, {1048575, "1.00 MB"}, {1048576, "1.00 MB"}, {14659584, "13.98 MB"}, {1073741824, "1.00 GB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerText::Size(c.bytes), c.text) << c.bytes;
    }
}

} // namespace
