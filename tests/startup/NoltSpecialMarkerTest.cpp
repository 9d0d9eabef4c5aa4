// test-labels: threads
#include "startup/NoltSpecialMarker.h"

#include "engine/app/Debug.h"
#include "engine/app/SystemInfo.h"
#include "engine/io/File.h"
#include "engine/net/UrlEscape.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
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

TEST_F(NoltSpecialMarkerTest, TheDeviceIdentifierIsMaskedWhereverThePatternPutsIt) {
    server.Set("/mark", {200, R"({"mark": false})"});
    server.Set("/mark/A1B2C3D4E5F60718/state", {200, R"({"mark": false})"});
    const struct {
        const char* pattern;
        const char* identifier;
        const char* why;
    } cases[] = {
        {"/mark?id={1}", "A1B2C3D4E5F60718", "a query value under an innocent name"},
        {"/mark?c={0}&d={1}", "A1B2C3D4E5F60718", "a one-letter name"},
        {"/mark/{1}/state", "A1B2C3D4E5F60718", "a path segment"},
        {"/mark?id={1}", "dev/ice id&x=1-9f3a", "a value that goes escaped into the URL"},
        {"/gone/{1}?c={0}", "A1B2C3D4E5F60718", "the loader's error line of a failed query"},
        {"/gone?d={1}", "dev/ice id&x=1-9f3a", "an escaped value in the error line"},
    };
    for (const auto& c : cases) {
        engine::SystemInfo::SetDeviceUniqueIdentifier(c.identifier);
        ASSERT_TRUE(query({server.Url(c.pattern)})) << c.why;
        EXPECT_FALSE(anywhere(c.identifier)) << c.why << ": in the clear";
        EXPECT_FALSE(anywhere(engine::UrlEscape::Escape(c.identifier))) << c.why << ": escaped";
        std::string shown = server.Url(c.pattern);
        shown.replace(shown.find("{1}"), 3, "***");
        if (const auto channel = shown.find("{0}"); channel != std::string::npos) {
            shown.replace(channel, 3, "10%2001%26c");
        }
        EXPECT_TRUE(Logged("wwwnet下载：" + shown)) << c.why << ": the line shows the mask where the value stood";
    }
    EXPECT_EQ(server.RequestCount("/mark/A1B2C3D4E5F60718/state"), 1) << "the path-segment request was served";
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
