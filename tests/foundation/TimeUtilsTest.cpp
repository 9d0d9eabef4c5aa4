/*
 * Checks a server clock that runs as an offset from the device clock, and the conversion of epoch
 * milliseconds into dates. Ticks count from the year one, and the epoch form is a separate option
 * with its own zone handling. The fixture fixes the device clock and its zone, so expected values
 * can be written as plain dates.
 */
#include "foundation/TimeUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/TimeZone.h"
#include "tests/support/FreshWorld.h"

namespace {

using engine::DateTime;
using nolt::TimeUtils;

// One tick is 100 ns, so dividing ticks by 10'000 gives milliseconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The device shows 2026-01-01 12:00 local time in UTC+8.
class TimeUtilsTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::TimeZone::SetUtcOffset(8 * 3600);
    }
    static std::int64_t localTicks() { return engine::Engine::Instance().clock().LocalNow().Ticks(); }
};

TEST_F(TimeUtilsTest, AtStartTheServerClockIsTheDeviceClockInMillisecondsFromTheYearOne) {
    EXPECT_EQ(TimeUtils::currentTick(), localTicks());
    EXPECT_EQ(TimeUtils::currentMilliseconds(), localTicks() / 10'000);
    // Tells the two starting points apart: 63'000'000'000'000 ms is about 1996 years, while
    // milliseconds since 1970 are near 1'767'000'000'000 in 2026.
    EXPECT_GT(TimeUtils::currentMilliseconds(), 63'000'000'000'000);
    // 12:00 local time in UTC+8 is 04:00 UTC, the hour written here.
    const auto sinceEpochUtc = static_cast<std::int64_t>(DateTime{2026, 1, 1, 4, 0, 0}.ToLocalSeconds()) * 1000;
    EXPECT_EQ(TimeUtils::currentMilliseconds(false, true), sinceEpochUtc);
    EXPECT_EQ(TimeUtils::currentMilliseconds(true, true), sinceEpochUtc) << "the zone offset is not counted twice";
}

TEST_F(TimeUtilsTest, TheServerClockKeepsItsOffsetAndPaceWithTheDevice) {
    // Sets the server one hour ahead. After ten more seconds the device shows 12:00:10 and the
    // server 13:00:10, so the offset is applied to the moving clock, not frozen at the time it was
    // set.
    TimeUtils::setServerTime(localTicks() + 3600 * kTicksPerSecond);
    clock().Advance(10);
    EXPECT_EQ(TimeUtils::currentTick(), localTicks() + 3600 * kTicksPerSecond);
    EXPECT_EQ(TimeUtils::currentDateTime(), (DateTime{2026, 1, 1, 13, 0, 10}));
    EXPECT_EQ(TimeUtils::currentMilliseconds(), TimeUtils::currentTick() / 10'000);
}

TEST(TimeUtilsEpoch, MillisecondsBecomeADateTimeWithOrWithoutEightHours) {
    // 86'401'500 ms is one day (86'400'000) plus 1.5 s, hence January 2 at 00:00:01.500; the
    // fraction must survive. isAdd moves the result by eight hours, so 0 becomes 08:00.
    struct Case {
        std::int64_t milliseconds;
        bool isAdd;
        DateTime expected;
    } cases[] = {
        {0, true, {1970, 1, 1, 8, 0, 0}},
        {0, false, {1970, 1, 1, 0, 0, 0}},
        {86'401'500, false, {1970, 1, 2, 0, 0, 1, 500}},
        {1'767'225'600'000, true, {2026, 1, 1, 8, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtils::epochMillisToDateTime(c.milliseconds, c.isAdd), c.expected) << c.milliseconds;
    }
}

} // namespace
