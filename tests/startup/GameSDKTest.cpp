// test-labels: threads
#include "startup/GameSDK.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/io/File.h"
#include "engine/net/WebException.h"
#include "foundation/NoltAndroidBrigde.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AndroidSide;
using nolt::GameSDK;
using nolt::test::LocalHttpServer;

class GameSDKTest : public nolt::test::StartupWorld {
protected:
    static GameSDK& sdk() { return GameSDK::Singleton(); }
    // Gives the activity in the text form that recorded arguments have, so it can be compared with
    // the first argument of a call.
    static std::string activityText() {
        const auto activity = nolt::NoltAndroidBrigde::Singleton().GetCurrentActivity();
        return engine::JavaValueText(*activity);
    }
    // The platform calls made so far, without the activity lookup.
    static std::vector<AndroidSide::Call> sdkCalls() {
        // Built anew on every use, so the result is a snapshot that later calls do not change.
        std::vector<AndroidSide::Call> calls;
        for (const auto& call : AndroidSide::Calls()) {
            if (call.method != "currentActivity") {
                calls.push_back(call);
            }
        }
        return calls;
    }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value.
    // Result() throws the task's own error, so tests that expect a failure wait by hand and not
    // through this helper.
    template <class T> static T wait(const engine::Task<T>& task) {
        EXPECT_TRUE(nolt::test::StepWhileLoading([&] { return task.IsCompleted(); }));
        return task.Result();
    }
};

TEST_F(GameSDKTest, EveryCallMapsToItsJavaMethodWithTheActivityFirst) {
    AndroidSide::settings().stringValues["app_name"] = "Nolt";
    AndroidSide::settings().urlFileSize = 2048;
    engine::File::WriteAllText(dataFolder() / "app.apk", "apk");
    const std::string apk = (dataFolder() / "app.apk").string();
    const std::string a = activityText();
    // Two rows depart from the usual argument pattern: GetURLFileSize is called without the
    // activity, and the id given to GoCommentApp does not reach Java. The closures refer to apk
    // and a, which outlive the table.
    const struct {
        std::function<void()> call;
        const char* className;
        const char* method;
        std::vector<std::string> args;
    } cases[] = {
        {[&] { sdk().DownloadAndSaveApp("http://127.0.0.1:1/app.apk", apk, "Monitor", "OnMsg"); },
         "com.gruv.gamesdk.Downloader",
         "Download",
         {a, "http://127.0.0.1:1/app.apk", apk, "Monitor", "OnMsg"}},
        {[] { EXPECT_EQ(sdk().GetURLFileSize("http://127.0.0.1:1/app.apk"), 2048); },
         "com.gruv.gamesdk.Downloader",
         "GetURLFileSize",
         {"http://127.0.0.1:1/app.apk"}},
        {[&] { sdk().InstallApp(apk); }, "com.gruv.gamesdk.Global", "InstallApp", {a, apk}},
        {[] { sdk().FullNotchScreen(); }, "com.gruv.gamesdk.Global", "FullNotchScreen", {a}},
        {[] { EXPECT_TRUE(sdk().JoinQQGroup("k1")); }, "com.gruv.gamesdk.Global", "JoinQQGroup", {a, "k1"}},
        {[] { sdk().GoCommentApp("id-not-passed"); }, "com.gruv.gamesdk.Global", "GoComment", {a}},
        {[] { EXPECT_TRUE(sdk().SetClipBoard("hi")); }, "com.gruv.gamesdk.Global", "SetClipBoardText", {a, "hi"}},
        {[] { EXPECT_EQ(sdk().GetMetaValue("k", "int"), ""); },
         "com.gruv.gamesdk.Global",
         "GetMetaValue",
         {a, "k", "int"}},
        {[] { EXPECT_EQ(sdk().GetStringValue("app_name", "string"), "Nolt"); },
         "com.gruv.gamesdk.Global",
         "GetStringValue",
         {a, "app_name", "string"}},
        {[] { EXPECT_TRUE(sdk().JumpToAppStore()); }, "com.gruv.gamesdk.Global", "JumpToAppStore", {a}},
        {[] { sdk().InitLocalNotify("tomorrow"); }, "com.gruv.gamesdk.Notify", "Init", {a, "tomorrow"}},
        {[] { EXPECT_FALSE(sdk().IsDiskLowMemory()); }, "com.gruv.gamesdk.Global", "GetAvailbaleMemory", {a}},
        {[] { EXPECT_EQ(sdk().GetCountryCode(false), "CN"); }, "com.gruv.gamesdk.Global", "getCountry", {a}},
    };
    for (const auto& c : cases) {
        // Calls pile up over the rows, so each row is measured by the difference. Exactly one new
        // call is allowed, and asserting that first makes back() valid.
        const std::size_t before = sdkCalls().size();
        c.call();
        const auto calls = sdkCalls();
        ASSERT_EQ(calls.size(), before + 1) << c.method;
        EXPECT_EQ(calls.back().className, c.className) << c.method;
        EXPECT_EQ(calls.back().method, c.method);
        EXPECT_EQ(calls.back().args, c.args) << c.method;
    }
}

TEST_F(GameSDKTest, DiskIsLowBelowThreeMebibytes) {
    const struct {
        std::int64_t free;
        bool low;
    } cases[] = {{0, true}, {3145727, true}, {3145728, false}, {std::int64_t{1} << 40, false}};
    // The limit is 3 * 1024 * 1024 = 3145728 bytes and is itself not low; one byte less is. The
    // last row guards the width of the number: 1 << 40 cut to 32 bits would be 0 and would read as
    // a full disk.
    for (const auto& c : cases) {
        AndroidSide::settings().availableBytes = c.free;
        EXPECT_EQ(sdk().IsDiskLowMemory(), c.low) << c.free;
    }
}

TEST_F(GameSDKTest, CountryCodeIsCachedForCacheFirstCallsOnly) {
    AndroidSide::settings().countryCode = "";
    EXPECT_EQ(sdk().GetCountryCode(true), "");
    AndroidSide::settings().countryCode = "DE";
    EXPECT_EQ(sdk().GetCountryCode(true), "DE") << "an empty cached code asks again";
    AndroidSide::settings().countryCode = "FR";
    EXPECT_EQ(sdk().GetCountryCode(true), "DE");
    // Passing false skips the cached code when reading but still stores the answer, as the next
    // check shows.
    EXPECT_EQ(sdk().GetCountryCode(false), "FR");
    EXPECT_EQ(sdk().cacheCountryCode, "FR");
    // Java is asked three times in four calls: for the empty code, for DE because the cached code
    // was empty, and for FR because the cache was skipped. The second DE came from the cache.
    EXPECT_EQ(sdkCalls().size(), 3u);
}

TEST_F(GameSDKTest, NetworkTypeFollowsReachability) {
    const struct {
        engine::NetworkReachability reach;
        int type;
    } cases[] = {{engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1},
                 {engine::NetworkReachability::ReachableViaCarrierDataNetwork, 2},
                 {engine::NetworkReachability::NotReachable, 0}};
    // IsWifi() must agree with the type in every row: it is true for type 1 and false for 2 and 0.
    for (const auto& c : cases) {
        engine::Application::SetInternetReachability(c.reach);
        EXPECT_EQ(sdk().GetNetworkType(), c.type);
        EXPECT_EQ(sdk().IsWifi(), c.type == 1);
    }
}

TEST_F(GameSDKTest, JavaErrorsPropagateButANotifyErrorIsLogged) {
    // A failure is keyed by class name, a dot and the method name, and makes that Java call throw
    // the given text.
    AndroidSide::settings().failures["com.gruv.gamesdk.Global.JumpToAppStore"] = "java.lang.RuntimeException: x";
    AndroidSide::settings().failures["com.gruv.gamesdk.Notify.Init"] = "java.lang.RuntimeException: no channel";
    EXPECT_THROW((void)sdk().JumpToAppStore(), engine::AndroidJavaException);
    std::vector<std::string> logged;
    // Added after the throwing call above, so the single line counted below belongs to
    // InitLocalNotify. Type, text and trace are joined into one string, which lets the checks find
    // the message and the place it came from.
    engine::Debug::AddLogMessageReceived([&](const std::string& text, const std::string& trace, engine::LogType type) {
        logged.push_back(std::to_string(static_cast<int>(type)) + " " + text + " | " + trace);
    });
    EXPECT_NO_THROW(sdk().InitLocalNotify("x"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no channel"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("GameSDK.InitLocalNotify"), std::string::npos) << "with where it happened: " << logged[0];
}

TEST_F(GameSDKTest, WithoutAJavaSideNothingIsCalledAndAnswersAreNeutral) {
    // SetUp has already configured an Android world, so the platform is switched here, before the
    // first SDK call.
    ConfigureApplication({.platform = engine::RuntimePlatform::LinuxPlayer});
    sdk().FullNotchScreen();
    sdk().InstallApp("x");
    sdk().InitLocalNotify("x");
    sdk().DownloadAndSaveApp("http://127.0.0.1:1/a", "a", "b", "c");
    EXPECT_EQ(sdk().GetURLFileSize("http://127.0.0.1:1/a"), 0);
    // The free-space figure must not simply default to 0 here, since 0 free bytes counts as low on
    // Android.
    EXPECT_FALSE(sdk().IsDiskLowMemory()) << "no platform, no low-storage warning";
    EXPECT_FALSE(sdk().JumpToAppStore());
    EXPECT_EQ(sdk().GetCountryCode(false), "");
    // Looks at the raw record and not at sdkCalls(), so not even a lookup of the activity is
    // allowed.
    EXPECT_TRUE(AndroidSide::Calls().empty());
}

TEST_F(GameSDKTest, PostUrlAnswersTheBodyWhateverTheStatus) {
    LocalHttpServer server;
    server.Set("/api", {.status = 500, .body = "server says no"});
    // The body has non-ASCII characters and must arrive as the same UTF-8 bytes, neither escaped
    // nor converted.
    const auto task = sdk().PostUrl(server.Url("/api"), "名字=1", "application/x-www-form-urlencoded");
    EXPECT_EQ(wait(task), "server says no");
    const auto received = server.LastRequest("/api");
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, "名字=1");
    EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded") << "no charset is added";

    // Here the connection closes without a reply. A status of 500 is still an answer, but no reply
    // at all is an error of the task.
    server.Set("/gone", {.body = "", .fault = LocalHttpServer::Fault::Close});
    const auto failed = sdk().PostUrl(server.Url("/gone"), "", "text/plain");
    EXPECT_TRUE(nolt::test::StepWhileLoading([&] { return failed.IsCompleted(); }));
    EXPECT_THROW((void)failed.Result(), engine::WebException);
}

TEST_F(GameSDKTest, PostUrlFailsWhenAnErrorReplyBreaksOff) {
    LocalHttpServer server;
    // The status is 500 as in the test above, so it is not what decides. The reply announces 4096
    // bytes and ends after 100, and that shortfall has to turn it into an error.
    server.Set(
        "/short",
        {.status = 500, .body = std::string(4096, 'x'), .fault = LocalHttpServer::Fault::Truncate, .stallAt = 100});
    const auto shortened = sdk().PostUrl(server.Url("/short"), "q=1", "text/plain");
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return shortened.IsCompleted(); }));
    EXPECT_THROW((void)shortened.Result(), engine::WebException) << "a body shorter than announced is no answer";

    // The head arrives, then nothing: the answer is lost when the connection goes.
    LocalHttpServer stalling;
    stalling.Set("/stall",
                 {.status = 503, .body = std::string(4096, 'x'), .fault = LocalHttpServer::Fault::Stall, .stallAt = 0});
    const auto stalled = sdk().PostUrl(stalling.Url("/stall"), "q=1", "text/plain");
    // The server is stopped only once it holds the request. Stopped earlier, it might refuse the
    // connection, and the test would no longer cover a reply that breaks off after its head.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return stalling.HeldAnswers() == 1; }));
    stalling.Stop();
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return stalled.IsCompleted(); }));
    EXPECT_THROW((void)stalled.Result(), engine::WebException);
}

} // namespace
