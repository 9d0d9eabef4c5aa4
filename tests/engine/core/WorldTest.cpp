#include "engine/core/World.h"

#include "tests/support/FreshWorld.h"

#include <array>

namespace {

class WorldTest : public nolt::test::FreshWorld {};

TEST_F(WorldTest, AHookThatRegistersHooksDuringAResetLeavesTheWalkIntact) {
    static std::array<int, 64> keys{};
    static int lateRuns = 0;
    static int runs = 0;
    lateRuns = 0;
    runs = 0;
    engine::World::OnReset(&runs, [] {
        ++runs;
        // A singleton made during a reset registers its own hook, as many do on first use.
        for (auto& key : keys) {
            engine::World::OnReset(&key, [] { ++lateRuns; });
        }
    });
    engine::World::Reset();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(lateRuns, 0) << "hooks added during a reset belong to the fresh world";
    engine::World::Reset();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(lateRuns, static_cast<int>(keys.size()));
}

} // namespace
