#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(World, AHookThatRegistersOthersDuringResetDoesNotBreakTheReset) {
    static std::vector<int> keys(64);
    static int lateRuns = 0;
    static int key = 0;
    engine::World::OnReset(&key, [] {
        // Enough new hooks to move the list while it is being walked.
        for (auto& late : keys) {
            engine::World::OnReset(&late, [] { ++lateRuns; });
        }
    });
    engine::World::Reset();
    EXPECT_EQ(lateRuns, 0) << "hooks added during a reset start fresh already";
    engine::World::Reset();
    EXPECT_EQ(lateRuns, 64);
}

} // namespace
