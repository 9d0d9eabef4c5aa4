#include "app/LauncherOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using app::LauncherOptions;
using app::PromptAnswer;

TEST(LauncherOptions, AnswerTakesYesOrNo) {
    const struct {
        std::vector<std::string> args;
        PromptAnswer answer;
        const char* error;
    } cases[] = {
        {{}, PromptAnswer::Ask, ""},
        {{"--answer", "yes"}, PromptAnswer::Yes, ""},
        {{"--answer", "no"}, PromptAnswer::No, ""},
        {{"--answer", "maybe"}, PromptAnswer::Ask, "--answer takes yes or no, not maybe"},
        {{"--answer"}, PromptAnswer::Ask, "--answer needs a value"},
    };
    for (const auto& c : cases) {
        const auto parsed = LauncherOptions::Parse(c.args, "pkg", "data");
        if (*c.error) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_EQ(std::get<std::string>(parsed), c.error);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<LauncherOptions>(parsed));
        EXPECT_EQ(std::get<LauncherOptions>(parsed).answer, c.answer);
    }
}

} // namespace
