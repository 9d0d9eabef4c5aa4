/*
 * Checks how the launcher's command line becomes a set of options or an error text. The two table
 * tests pass an argument list to LauncherOptions::Parse and look at which alternative the returned
 * variant holds: an error string, compared word for word, or a LauncherOptions. The last test
 * takes a parsed value one step further and applies it to the shared state of the simulated
 * Android side and the network, so it runs on the FreshWorld fixture, while the table tests are
 * plain ones.
 */
#include "app/LauncherOptions.h"

#include "engine/android/AndroidSide.h"
#include "tests/support/FreshWorld.h"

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
        // An empty error text marks a row that must parse. In a row with an error the answer
        // column is not compared.
        if (*c.error) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_EQ(std::get<std::string>(parsed), c.error);
            continue;
        }
        // The assertion ends the test on the wrong alternative, before std::get below would throw.
        ASSERT_TRUE(std::holds_alternative<LauncherOptions>(parsed));
        EXPECT_EQ(std::get<LauncherOptions>(parsed).answer, c.answer);
    }
}

TEST(LauncherOptions, PlatformAnswersAreCheckedAndTheAndroidOnesNeedAndroid) {
    // The rows also fix the limits: 4294967296 is 2^32 and is refused against a maximum of
    // 2147483647, which is 2^31 - 1. The store channel is refused without --android, while
    // --network and --language stand alone.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--android", "--sdk-channel", "store", "--free-disk", "1024", "--file-size", "2048"}, ""},
        {{"--network", "none"}, ""},
        {{"--network", "lte"}, "--network takes wifi, carrier or none, not lte"},
        {{"--sdk-channel", "store"}, "--sdk-channel answers for the Android side: add --android"},
        {{"--android", "--free-disk", "-1"}, "--free-disk needs a number of bytes, not -1"},
        {{"--android", "--free-disk", "12kb"}, "--free-disk needs a number of bytes, not 12kb"},
        {{"--android", "--file-size", "4294967296"},
         "--file-size needs a number of bytes up to 2147483647, not 4294967296"},
        {{"--android", "--splash-reply"}, "--splash-reply needs a value"},
        {{"--language"}, "--language needs a value"},
        {{"--language", "fr"}, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = LauncherOptions::Parse(c.args, "pkg", "data");
        if (*c.error) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
            EXPECT_EQ(std::get<std::string>(parsed), c.error);
        } else {
            // The message is built just when the check fails, and then the variant holds the
            // string, so std::get does not throw on a row that passes.
            EXPECT_TRUE(std::holds_alternative<LauncherOptions>(parsed)) << std::get<std::string>(parsed);
        }
    }
}

class LauncherPlatformAnswers : public nolt::test::FreshWorld {};

TEST_F(LauncherPlatformAnswers, ReachTheSimulatedAndroidSide) {
    const auto parsed = LauncherOptions::Parse({"--android", "--sdk-channel", "store", "--free-disk", "1024",
                                                "--splash-reply", "slient", "--network", "carrier"},
                                               "pkg", "data");
    ASSERT_TRUE(std::holds_alternative<LauncherOptions>(parsed));
    const auto& options = std::get<LauncherOptions>(parsed);
    EXPECT_TRUE(options.android);
    options.ApplyPlatformAnswers();
    // The answers are read back from the simulated side, not from the options, so a value that was
    // parsed but not handed on fails here.
    const auto& side = engine::AndroidSide::settings();
    EXPECT_EQ(side.sdkChannel, "store");
    EXPECT_EQ(side.availableBytes, 1024);
    EXPECT_EQ(side.splashReply, "slient");
    EXPECT_FALSE(side.urlFileSize) << "not given: the server is asked";
    EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::ReachableViaCarrierDataNetwork);
}

} // namespace
