// test-labels: threads
#include "startup/NoltEventMarker.h"

#include "engine/app/SystemInfo.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using nolt::NoltEventMarker;
using nolt::NoltVersionConfig;
using nolt::test::LocalHttpServer;

class NoltEventMarkerTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
        server.Set("/evt", {200, "ok"});
    }
    static NoltEventMarker& marker() { return NoltEventMarker::Singleton(); }
    // Marks and steps until the loader has finished with the request.
    void markAndWait(const std::string& evt, const std::string& remark, const std::string& line) {
        // The wait looks for the line in the whole log, so within one test the same line must not
        // have been logged before, or it ends too early.
        marker().Mark(evt, remark);
        ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return Count(line) > 0; })) << line;
    }

    LocalHttpServer server;
};

TEST_F(NoltEventMarkerTest, WithoutTheMarkNothingIsSentOrLogged) {
    // Marked before any URL is set, so both reasons to stay silent are covered: here the missing
    // address, and below a valid address without the mark.
    marker().Mark("启动游戏", "");
    EXPECT_EQ(Count("dotwallet"), 0) << "no error line even without a URL";
    marker().SetUrl(server.Url("/evt?e={0}"));
    marker().Mark("启动游戏", "");
    StepFrames(30);
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(NoltEventMarkerTest, UnderTheMarkAMissingUrlIsLoggedOnce) {
    NoltVersionConfig::SetIsUnderMark();
    marker().Mark("启动游戏", "");
    // The first call sets errorFlag, which keeps this one quiet. The single line therefore names
    // the first event.
    marker().Mark("选择语言", "");
    EXPECT_EQ(Count("the dotwallet address is not initialized:"), 1);
    EXPECT_EQ(Count("the dotwallet address is not initialized:启动游戏"), 1);
    EXPECT_TRUE(marker().errorFlag);
}

TEST_F(NoltEventMarkerTest, EveryValueIsEncodedSoNoneAddsAParameterOrChangesThePath) {
    NoltVersionConfig::SetIsUnderMark();
    // Unencoded, this model would add a parameter, and the remark below would climb out of the
    // path and cut the address off at '#'.
    engine::SystemInfo::SetDeviceModel("Pixel 7&model=x");
    marker().SetUrl(server.Url("/evt?e={0}&r={1}&d={2}&t={3}&role={4}"));
    // This is 2^53 + 1, which a double cannot hold. Passing through one would send a role ending
    // in 992.
    marker().SetRoleId(9007199254740993);
    markAndWait("启动游戏", "../x?y=1&z#f", "dot the results:ok");
    EXPECT_EQ(server.LastRequest("/evt").target,
              "/evt?e=%E5%90%AF%E5%8A%A8%E6%B8%B8%E6%88%8F&r=..%2Fx%3Fy%3D1%26z%23f&d=Pixel%207%26model%3Dx"
              "&t=2026-01-01%2012%3A00%3A00&role=9007199254740993");

    // An empty model is replaced by a fixed text, so the parameter is never blank.
    engine::SystemInfo::SetDeviceModel("");
    EXPECT_NE(marker().MakeUrl("e", "").find("&d=get_device_failed&"), std::string::npos);
}

TEST_F(NoltEventMarkerTest, AFailedRequestLogsOneLineAndIsNotRetried) {
    NoltVersionConfig::SetIsUnderMark();
    server.Set("/evt", {500, "broken"});
    marker().SetUrl(server.Url("/evt?e={0}"));
    markAndWait("热更结束", "", "failed to dot up");
    // A retry would show up as a second request or a second line during these frames.
    StepFrames(30);
    EXPECT_EQ(server.RequestCount("/evt"), 1);
    EXPECT_EQ(Count("failed to dot up"), 1);
}

} // namespace
