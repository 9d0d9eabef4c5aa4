#include "startup/NoltSpecialMarker.h"

#include "engine/app/Debug.h"
#include "engine/app/SystemInfo.h"
#include "engine/io/File.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nolt::NoltSpecialMarker;
using nolt::NoltVersionConfig;
using nolt::test::LocalHttpServer;

constexpr const char* kDeviceId = "dev/ice id&x=1-9f3a";

class NoltSpecialMarkerTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt",
                                   R"({"current":"yvra_gp","yvra_gp":"10 01&c"})");
        nolt::NoltChannelManager::Init();
        engine::SystemInfo::SetDeviceUniqueIdentifier(kDeviceId);
        startGame();
        engine::Debug::AddLogMessageReceived(
            [this](const std::string& text, const std::string&, engine::LogType) { engineLines.push_back(text); });
    }

    // One pass of the query over the given patterns; false when the callback did not run once.
    [[nodiscard]] bool query(const std::vector<std::string>& urls) {
        auto& marker = NoltSpecialMarker::Singleton();
        marker.Reset(-1);
        marker.SetUrlList(urls);
        int callbacks = 0;
        marker.CheckUpdate([&callbacks] { ++callbacks; }, false);
        const bool called = nolt::test::StepWhileLoading([&callbacks] { return callbacks > 0; });
        StepFrames(3);
        return called && callbacks == 1;
    }
    // Whether the text is in any log line or any file of the data folder (the day log files).
    [[nodiscard]] bool anywhere(const std::string& text) const {
        for (const auto& line : engineLines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
            if (entry.is_regular_file() && engine::File::ReadAllText(entry.path()).find(text) != std::string::npos) {
                return true;
            }
        }
        return Logged(text);
    }

    LocalHttpServer server;
    std::vector<std::string> engineLines;
};

TEST_F(NoltSpecialMarkerTest, AMarkAnswerRaisesTheMarkAndTheValuesAreEncoded) {
    server.Set("/mark", {200, R"({"ip": "10.0.0.7", "mark": true})"});
    ASSERT_TRUE(query({server.Url("/mark?channel={0}&udid={1}")}));
    EXPECT_EQ(server.LastRequest("/mark").target, "/mark?channel=10%2001%26c&udid=dev%2Fice%20id%26x%3D1-9f3a");
    EXPECT_TRUE(NoltVersionConfig::IsUnderMark());
    const auto& marker = NoltSpecialMarker::Singleton();
    EXPECT_TRUE(marker.Marked);
    EXPECT_EQ(marker.ip, "10.0.0.7");
    EXPECT_EQ(marker.Content, R"({"ip": "10.0.0.7", "mark": true})");
    EXPECT_TRUE(Logged("SpecialMarker mark successful"));
    EXPECT_TRUE(Logged("SpecialMarker--------->>"));
    EXPECT_TRUE(Logged("***9f3a")) << "the path is shown with the identifier masked";
    EXPECT_FALSE(anywhere("dev%2Fice")) << "the device identifier never reaches a log line or log file";
    EXPECT_FALSE(anywhere("ice id"));
}

TEST_F(NoltSpecialMarkerTest, FailedOrUnreadableAnswersLeaveTheMarkAndStillCallBack) {
    const struct {
        LocalHttpServer::Answer answer;
        const char* line;
    } cases[] = {
        {{404, "gone"}, "SpecialMarker fail>"},
        {{200, R"({"mark": true}})"}, "SpecialMarker failed to parse json>"},
        {{200, R"([true])"}, "SpecialMarker--------->>"},
        {{200, R"({"ip": "1.2.3.4", "mark": false})"}, "SpecialMarker--------->>"},
    };
    for (const auto& c : cases) {
        server.Set("/mark", c.answer);
        ASSERT_TRUE(query({server.Url("/mark?udid={1}")})) << c.answer.body;
        EXPECT_TRUE(Logged(c.line)) << c.answer.body;
        EXPECT_FALSE(NoltVersionConfig::IsUnderMark()) << c.answer.body;
        EXPECT_FALSE(NoltSpecialMarker::Singleton().Marked) << c.answer.body;
    }
    EXPECT_EQ(NoltSpecialMarker::Singleton().ip, "1.2.3.4");
    EXPECT_FALSE(anywhere("dev%2Fice")) << "the device identifier never reaches a log line or log file";
}

TEST_F(NoltSpecialMarkerTest, AFalseAnswerNeverLowersTheMark) {
    NoltVersionConfig::SetIsUnderMark();
    server.Set("/mark", {200, R"({"mark": false})"});
    ASSERT_TRUE(query({server.Url("/mark")}));
    EXPECT_TRUE(NoltVersionConfig::IsUnderMark());
}

TEST_F(NoltSpecialMarkerTest, NoPatternEndsThePassWithAFailure) {
    ASSERT_TRUE(query({}));
    EXPECT_TRUE(Logged("SpecialMarker fail>"));
    EXPECT_FALSE(NoltVersionConfig::IsUnderMark());
}

TEST(NoltSpecialMarker, MaskedIdentifierShowsTheLastFourCharactersAtMost) {
    EXPECT_EQ(NoltSpecialMarker::MaskedIdentifier("0123456789abcdef"), "***cdef");
    EXPECT_EQ(NoltSpecialMarker::MaskedIdentifier("abcd"), "***");
    EXPECT_EQ(NoltSpecialMarker::MaskedIdentifier(""), "***");
}

} // namespace
