// test-labels: threads
#include "startup/NoltNotice.h"

#include "foundation/GED.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepWhileLoading.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using nolt::NoltNotice;

class NoltNoticeTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
        nolt::GED::ED().addListener(static_cast<int>(nolt::BaseEventID::NoticeLoaded),
                                    engine::Action([this] { ++noticeEvents; }));
        notice().Reset(5);
        notice().SetUrlList({server.Url("/a/notice.txt"), server.Url("/b/notice.txt")});
    }
    static NoltNotice& notice() { return NoltNotice::Singleton(); }
    void check() {
        const int before = noticeEvents;
        notice().CheckUpdate([this] { ++callbacks; }, true);
        ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return noticeEvents > before; }));
    }

    nolt::test::LocalHttpServer server;
    int noticeEvents = 0;
    int callbacks = 0;
};

TEST_F(NoltNoticeTest, TheNoticeIsHandedOverUnchangedAndAnnouncedAfterSuccessOrFailure) {
    EXPECT_FALSE(notice().Content()) << "nothing until loaded";
    server.Set("/a/notice.txt", {404, "missing"});
    server.Set("/b/notice.txt", {200, "Welcome back!\n<b>Event</b> on Friday"});
    check();
    EXPECT_EQ(notice().Content(), "Welcome back!\n<b>Event</b> on Friday");
    EXPECT_EQ(server.LastRequest("/b/notice.txt").target, "/b/notice.txt?5") << "the notice version as cache version";
    EXPECT_EQ(callbacks, 1);

    server.Set("/b/notice.txt", {500, "down"});
    check();
    EXPECT_EQ(noticeEvents, 2) << "a failed notice is announced too";
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(notice().Content(), "Welcome back!\n<b>Event</b> on Friday") << "and keeps the earlier text";
    EXPECT_EQ(server.RequestCount("/b/notice.txt"), 2) << "no retry after a failed pass";

    server.Set("/c.txt", {200, "other"});
    notice().ReDownload(server.Url("/c.txt"), "8", true);
    EXPECT_FALSE(notice().Content()) << "cleared first";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return noticeEvents == 3; }));
    EXPECT_EQ(notice().Content(), "other");
    EXPECT_EQ(server.LastRequest("/c.txt").target, "/c.txt?8");
}

} // namespace
