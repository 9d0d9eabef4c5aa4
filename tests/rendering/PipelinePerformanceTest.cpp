/*
 * Checks that setting the performance mode turns on the global shader keyword of that mode and
 * turns the others off.
 */
#include "rendering/PipelinePerformance.h"
#include "engine/render/Shader.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

namespace {

using nolt::PipelinePerformance;
using Mode = PipelinePerformance::Mode;

class PipelinePerformanceTest : public nolt::test::FreshWorld {
protected:
    // Joins the names of all enabled keywords, so a comparison with one name also fails if a
    // second is still on.
    static std::string Enabled() {
        std::string on;
        for (const char* keyword : {"_PERFORMANCE_HIGH", "_PERFORMANCE_MIDDLE", "_PERFORMANCE_LOW"}) {
            if (engine::Shader::IsKeywordEnabled(keyword)) {
                on += keyword;
            }
        }
        return on;
    }
};

TEST_F(PipelinePerformanceTest, EachModeEnablesExactlyItsKeyword) {
    EXPECT_EQ(PipelinePerformance::CurMode(), Mode::High);
    EXPECT_EQ(Enabled(), "") << "no keyword until the mode is first set";
    struct Case {
        int mode;
        const char* keywords;
    };
    // The cases run in sequence on shared state: 3 has no keyword and must switch off the one that
    // mode 1 left on.
    for (const auto& c : {Case{2, "_PERFORMANCE_LOW"}, Case{0, "_PERFORMANCE_HIGH"}, Case{1, "_PERFORMANCE_MIDDLE"},
                          Case{3, ""}, Case{-1, ""}}) {
        PipelinePerformance::SetCurMode(static_cast<Mode>(c.mode));
        EXPECT_EQ(static_cast<int>(PipelinePerformance::CurMode()), c.mode);
        EXPECT_EQ(Enabled(), c.keywords) << "mode " << c.mode;
    }
}

} // namespace
