// test-labels: threads
#include "startup/NoltSpecialMarker.h"

#include "engine/app/Debug.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltVersionConfig.h"
#include "tests/support/FreshWorld.h"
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

class NoltSpecialMarkerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt",
                                   R"({"current":"yvra_gp","yvra_gp":"10 01&c"})");
        nolt::NoltChannelManager::Init();
        engine::SystemInfo::SetDeviceUniqueIdentifier(kDeviceId);
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::Debuger::SetWorking();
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
    static bool logged(const std::string& part) {
        for (const auto& line : nolt::Debuger::PendingLines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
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
        return logged(text);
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
    EXPECT_TRUE(logged("SpecialMarker mark successful"));
    EXPECT_TRUE(logged("SpecialMarker--------->>"));
    EXPECT_TRUE(logged("***9f3a")) << "the path is shown with the identifier masked";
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
        EXPECT_TRUE(logged(c.line)) << c.answer.body;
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
    EXPECT_TRUE(logged("SpecialMarker fail>"));
    EXPECT_FALSE(NoltVersionConfig::IsUnderMark());
}

TEST(NoltSpecialMarker, MaskedIdentifierShowsTheLastFourCharactersAtMost) {
    EXPECT_EQ(NoltSpecialMarker::MaskedIdentifier("0123456789abcdef"), "***cdef");
    EXPECT_EQ(NoltSpecialMarker::MaskedIdentifier("abcd"), "***");
    EXPECT_EQ(NoltSpecialMarker::MaskedIdentifier(""), "***");
}

} // namespace
