// test-labels: threads
#include "startup/NoltMaintainNotice.h"
#include "engine/core/Engine.h"

#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

using nolt::NoltMaintainNotice;
using nolt::test::LocalHttpServer;

// The device's zone is two hours ahead of UTC for the whole run, set before any thread starts.
const bool zoneSet = [] {
    setenv("TZ", "UTC-2", 1);
    tzset();
    return true;
}();

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;

class NoltMaintainNoticeTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(zoneSet);
        StartupWorld::SetUp();
        startGame();
        notice().SetUrlList({server.Url("/maintain.json")});
    }
    static NoltMaintainNotice& notice() { return NoltMaintainNotice::Singleton(); }
    // The manual clock's local time, 2026-01-01 12:00 (+02:00), is 10:00 UTC.
    static std::int64_t utcNow() { return engine::DateTime{2026, 1, 1, 10, 0, 0, 0}.Ticks(); }
    void serve(std::int64_t start, std::int64_t end, const std::string& texts) {
        server.Set("/maintain.json",
                   {200, R"({"start": ")" + std::to_string(start) + R"(", "end": )" + std::to_string(end) +
                             R"(, "open": ")" + std::to_string(utcNow() + 3 * kTicksPerHour) + "\"" + texts + "}"});
    }
    void check() {
        const int before = callbacks;
        notice().CheckUpdate([this] { ++callbacks; }, false);
        ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return callbacks > before; }));
        // Back to the instant the windows are written for; the monotonic clock keeps running.
        clock().SetLocalTime({2026, 1, 1, 12, 0, 0, 0});
    }

    LocalHttpServer server;
    int callbacks = 0;
};

TEST_F(NoltMaintainNoticeTest, TheTextShowsOnlyWithinTheWindowInTheRightLanguage) {
    EXPECT_EQ(NoltMaintainNotice::UtcNowTicks(), utcNow());
    const struct {
        const char* what;
        std::int64_t start, end;
        const char* texts;
        const char* language;
        const char* shown;
    } cases[] = {
        {"start is now", utcNow(), utcNow() + kTicksPerHour, R"(, "notice": 1, "english": "Back at 13:00")", "english",
         "Back at 13:00"},
        {"end is now", utcNow() - kTicksPerHour, utcNow(), R"(, "notice": 1, "english": "on")", "english", "on"},
        {"end one tick ago", utcNow() - kTicksPerHour, utcNow() - 1, R"(, "notice": 1, "english": "x")", "english", ""},
        {"starts in a tick", utcNow() + 1, utcNow() + kTicksPerHour, R"(, "notice": 1, "english": "x")", "english", ""},
        {"a window around UTC now, which local now lies outside", utcNow() - kTicksPerHour, utcNow() + kTicksPerHour,
         R"(, "notice": 1, "default": "Maintenance")", "french", "Maintenance"},
        {"neither language nor default", utcNow(), utcNow(), R"(, "notice": 1, "english": "x")", "french", ""},
        {"no notice member", utcNow(), utcNow(), R"(, "english": "x", "default": "y")", "english", ""},
    };
    for (const auto& c : cases) {
        restart();
        notice().SetUrlList({server.Url("/maintain.json")});
        serve(c.start, c.end, c.texts);
        check();
        EXPECT_EQ(notice().GetNotice(c.language), c.shown) << c.what;
    }
    EXPECT_EQ(notice().OpenTime(), (engine::DateTime{2026, 1, 1, 15, 0, 0, 0})) << "13:00 UTC in the device's zone";
    EXPECT_EQ(notice().loadedTime().day, 1);
    EXPECT_EQ(notice().loadedTime().hour, 12) << "the local time of the read";
}

TEST_F(NoltMaintainNoticeTest, ChecksWithinTenSecondsOfAGoodReadOnlyCallBack) {
    serve(utcNow(), utcNow() + kTicksPerHour, R"(, "notice": 1, "default": "x")");
    check();
    ASSERT_EQ(server.RequestCount("/maintain.json"), 1);
    const std::string firstTarget = server.LastRequest("/maintain.json").target;
    EXPECT_NE(firstTarget.find("?"), std::string::npos) << "a time-based cache version: " << firstTarget;

    StepFrames(50, 0.1f);
    clock().SetLocalTime({2025, 6, 1, 0, 0, 0, 0});
    check();
    EXPECT_EQ(server.RequestCount("/maintain.json"), 1) << "5 s later, the date moved back: only the callback";

    StepFrames(60, 0.1f);
    check();
    EXPECT_EQ(server.RequestCount("/maintain.json"), 2) << "11 s after the read the throttle is open";
    EXPECT_NE(server.LastRequest("/maintain.json").target, firstTarget) << "never the same cache version";
}

TEST_F(NoltMaintainNoticeTest, AFailedOrUnreadableDocumentLeavesTheThrottleOpenAndTheOldDocument) {
    serve(utcNow(), utcNow() + kTicksPerHour, R"(, "notice": 1, "default": "kept")");
    check();
    StepFrames(110, 0.1f);
    const struct {
        const char* what;
        LocalHttpServer::Answer answer;
    } cases[] = {
        {"not an object", {200, "[1, 2]"}},
        {"not JSON", {200, "{\"start\": 1}}"}},
        {"open out of range", {200, R"({"open": "-5", "notice": 1, "default": "new"})"}},
        {"server error", {500, "down"}},
    };
    int expected = server.RequestCount("/maintain.json");
    for (const auto& c : cases) {
        server.Set("/maintain.json", c.answer);
        check();
        EXPECT_EQ(server.RequestCount("/maintain.json"), ++expected) << c.what << ": fetched at once";
        EXPECT_EQ(notice().GetNotice("english"), "kept") << c.what;
    }
    server.Set("/maintain.json", {200, R"({"start": "soon", "end": 1.5, "notice": 1, "default": "x"})"});
    check();
    EXPECT_EQ(notice().startTick(), 0) << "a value that does not parse counts as 0";
    EXPECT_EQ(notice().GetNotice("english"), "") << "end before now";
}

} // namespace
