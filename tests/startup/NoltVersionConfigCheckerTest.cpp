// test-labels: threads
#include "startup/NoltVersionConfigChecker.h"

#include "startup/NoltLocalConfig.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <gtest/gtest.h>

namespace {

using nolt::NoltVersionConfigChecker;
using nolt::test::LocalHttpServer;

class NoltVersionConfigCheckerTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
    }
    void check(const std::string& body, int status = 200) {
        server.Set("/v.json", {status, body});
        callbacks = 0;
        checker().SetUrlList({server.Url("/v.json")});
        checker().Loaded = false;
        checker().CheckUpdate([this] { ++callbacks; }, false);
        ASSERT_TRUE(nolt::test::StepWhileLoading([this] { return checker().Loaded; }));
    }
    static NoltVersionConfigChecker& checker() { return NoltVersionConfigChecker::Singleton(); }

    LocalHttpServer server;
    int callbacks = 0;
};

TEST_F(NoltVersionConfigCheckerTest, TellsWhatBecameOutdatedSinceTheStart) {
    auto& local = nolt::NoltLocalConfig::Singleton();
    local.LocalAppVersion = 3;
    local.LocalForceResVersion = 10;
    nolt::NoltVersionConfig::Singleton().ServerListVersion = 4;
    nolt::NoltVersionConfig::Singleton().NoticeVersion = 6;

    check(R"({"app": 4, "forceApp": false, "forceRes": 11, "forceForceRes": 10, "serverList": 5, "notice": 6})");
    ASSERT_EQ(callbacks, 1);
    ASSERT_TRUE(checker().Success);
    EXPECT_TRUE(checker().NeedUpdateApp(false));
    EXPECT_FALSE(checker().NeedUpdateApp(true)) << "a newer build that is not mandatory";
    EXPECT_TRUE(checker().NeedUpdateRes(false));
    EXPECT_FALSE(checker().NeedUpdateRes(true));
    EXPECT_TRUE(checker().NeedUpdateServerList());
    EXPECT_FALSE(checker().NeedUpdateNotice());
    EXPECT_EQ(nolt::NoltVersionConfig::Singleton().AppVersion, 0) << "the checker never writes the start's reading";

    check(R"({"app": 4, "forceApp": true})");
    EXPECT_TRUE(checker().NeedUpdateApp(true));
    EXPECT_EQ(checker().Content, R"({"app": 4, "forceApp": true})");
}

TEST_F(NoltVersionConfigCheckerTest, AFailedOrUnusableCheckAnswersNothingIsOutdated) {
    nolt::NoltLocalConfig::Singleton().LocalAppVersion = 1;
    for (const auto& [body, status] :
         {std::pair<std::string, int>{R"({"app": 9})", 500}, {R"({"forceRes": 9})", 200}, {"not json", 200}}) {
        check(body, status);
        EXPECT_EQ(callbacks, 0) << body;
        EXPECT_FALSE(checker().Success) << body;
        EXPECT_FALSE(checker().NeedUpdateApp(false)) << body;
        EXPECT_FALSE(checker().NeedUpdateRes(false)) << body;
    }
}

} // namespace
