#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

TEST(World, AHookThatRegistersHooksDuringResetRunsThemWithoutReadingFreedMemory) {
    // Enough registrations to make the hook list grow while it is being walked.
    static std::array<int, 64> lateKeys{};
    static std::vector<std::string> ran;
    static int firstKey = 0;
    ran.clear();
    engine::World::OnReset(&firstKey, [] {
        ran.push_back("first");
        for (auto& key : lateKeys) {
            engine::World::OnReset(&key, [] { ran.push_back("late"); });
        }
    });

    engine::World::Reset();

    ASSERT_EQ(ran.size(), 1 + lateKeys.size()) << "every hook registered during the reset runs in it";
    EXPECT_EQ(ran.front(), "first");
}

} // namespace
