/*
 * Drives the bridge that forwards named calls to the current Android activity, against a simulated
 * Java side that records each call with its target and arguments. The bridge looks the activity up
 * when it is first needed and then reuses it until told to refresh. Tests therefore set the
 * platform and the simulated answers before they first ask for the singleton. Failed calls do not
 * throw: they leave one error line, which the fixture collects, and return a default value.
 */
#include "foundation/NoltAndroidBrigde.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Debug.h"
#include "foundation/HostBridge.h"
#include "tests/support/FreshWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AndroidSide;
using nolt::NoltAndroidBrigde;

class NoltAndroidBrigdeTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::Debug::AddLogMessageReceived([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) {
                errors.push_back(text);
            }
        });
    }
    // Counts how often the Java side was asked for the activity, wherever these entries stand
    // among the recorded calls.
    static long lookups() {
        const auto& calls = AndroidSide::Calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.method == "currentActivity"; });
    }

    std::vector<std::string> errors;
};

TEST_F(NoltAndroidBrigdeTest, TheSingletonLooksTheActivityUpOnce) {
    auto& first = NoltAndroidBrigde::Singleton();
    auto& second = NoltAndroidBrigde::Singleton();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(lookups(), 1);
    ASSERT_TRUE(first.GetCurrentActivity());
    EXPECT_EQ(first.GetCurrentActivity()->className(), AndroidSide::kActivityClass);
    EXPECT_EQ(lookups(), 1) << "the cached activity needs no lookup";
}

TEST_F(NoltAndroidBrigdeTest, CallsGoToTheCachedActivityUntilItIsRefreshed) {
    auto& bridge = NoltAndroidBrigde::Singleton();
    // Copies the handle, so it still names the first activity after the replacement below.
    const auto cached = *bridge.GetCurrentActivity();
    const auto replaced = AndroidSide::ReplaceActivity();
    EXPECT_EQ(bridge.GetCurrentActivity(false), replaced);
    EXPECT_EQ(bridge.GetCurrentActivity(), cached) << "a fresh lookup is not cached";

    bridge.CallMethod("do_record_role_info", {R"({"action":1})"});
    // The activity was already replaced, but the call still goes to the old one; only the refresh
    // below moves the target.
    EXPECT_EQ(AndroidSide::Calls().back().target, cached.instanceId());
    bridge.RefreshCurrentActivity();
    bridge.CallMethod("do_record_role_info", {R"({"action":2})"});
    EXPECT_EQ(AndroidSide::Calls().back().target, replaced.instanceId());
    EXPECT_EQ(AndroidSide::Calls().back().args, std::vector<std::string>{R"({"action":2})"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(NoltAndroidBrigdeTest, TypedCallsAnswerTheResultOrTheEmptyValueWithOneErrorLine) {
    AndroidSide::settings().sdkChannel = "store";
    // The key is the class name, a dot and the method name; the value is the Java exception that
    // this call then raises.
    AndroidSide::settings().failures[std::string(AndroidSide::kActivityClass) + ".WaitSplash"] =
        "java.lang.IllegalStateException: splash gone";
    auto& bridge = NoltAndroidBrigde::Singleton();
    EXPECT_EQ(bridge.CallMethod<std::string>("GetSDKChannel"), "store");
    EXPECT_TRUE(errors.empty());

    // Each call is wrapped in a function, so it runs inside the loop, after the log was cleared.
    // The wrappers also check the returned value: 0 for int and false for bool. A method that
    // exists but returns another type is reported like a missing one.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* error;
    } cases[] = {
        {"missing method", [&] { bridge.CallMethod("NoSuchMethod"); }, "NoSuchMethodError"},
        {"missing method with a result", [&] { EXPECT_EQ(bridge.CallMethod<int>("NoSuchMethod"), 0); },
         "NoSuchMethodError"},
        {"result of another kind", [&] { EXPECT_FALSE(bridge.CallMethod<bool>("GetSDKChannel")); },
         "NoSuchMethodError"},
        {"Java exception", [&] { bridge.CallMethod("WaitSplash", {"[SplashReciever]"}); }, "splash gone"},
        {"static call of an instance method",
         [&] { EXPECT_EQ(bridge.CallStaticMethod<std::string>("GetSDKChannel"), ""); }, "is not static"},
    };
    for (const auto& c : cases) {
        errors.clear();
        c.call();
        // Stops here on a wrong count, since the next line reads the first entry.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.what << ": " << errors[0];
    }
}

TEST_F(NoltAndroidBrigdeTest, WithoutAJavaSideEveryCallLogsAndAnswersAbsent) {
    // Must come before the first use of the singleton, whose creation does the lookup that is
    // meant to fail.
    ConfigureApplication({.platform = engine::RuntimePlatform::LinuxPlayer});
    auto& bridge = NoltAndroidBrigde::Singleton();
    EXPECT_EQ(errors.size(), 1u) << "the failed lookup";
    EXPECT_FALSE(bridge.GetCurrentActivity());
    EXPECT_FALSE(bridge.GetCurrentActivity(false));
    bridge.CallMethod("WaitSplash", {"[SplashReciever]"});
    EXPECT_EQ(bridge.CallMethod<std::string>("GetSDKChannel"), "");
    bridge.CallStaticMethod("FullNotchScreen");
    // Creating the singleton logged one line and the three calls one each, which leaves one for
    // the two activity questions: the cached answer is silent, the fresh lookup fails again.
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_NE(errors.back().find("no current activity"), std::string::npos) << errors.back();
    // Nothing was recorded, so the calls end in the bridge and do not reach the Java side.
    EXPECT_TRUE(AndroidSide::Calls().empty());
}

TEST(HostBridge, TextEntriesAnswerTheEmptyString) {
    // Both entries are static functions, so this test needs no fixture and no activity.
    for (const char* message : {"", "key", R"({"action":1})"}) {
        EXPECT_EQ(nolt::HostBridge::onOtherCall(message), "") << message;
        EXPECT_EQ(nolt::HostBridge::onGetMetaValue(message), "") << message;
    }
}

} // namespace
