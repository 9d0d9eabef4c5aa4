/*
 * Plays the splash in a simulated game and checks which pictures appear, when the callback runs
 * and what is left behind. A test first writes a channel package, then sets the picture list, the
 * platform side or the network where it needs to, and calls show() last, because the platform
 * request goes out inside that call. Frames are stepped by hand from there, so the reply, the fade
 * and the timeout fall at known times. The picture list, the Android settings and the UI root are
 * static state, reached without going through the fixture.
 */
#include "startup/NoltGameSplash.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GRoot.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/SplashPackage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AndroidSide;
using nolt::NoltGameSplash;
using Pictures = std::vector<std::string>;

const Pictures kAllPictures{"splash/yvra_nosdk_2", "splash/health", "splash/yvra_9", "splash/nosdk_9"};

// A package of one channel with every splash picture, the task manager on a launcher object
// and debugging on, so warnings reach the log.
class SplashWorld : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        startGame();
    }
    void useChannel(const std::string& name, const Pictures& pictures = kAllPictures) const {
        nolt::test::WriteSplashPackage(packageFolder(), name, pictures);
    }
    // The callback captures the fixture and counts instead of setting a flag, so a second call
    // shows up as 2 rather than passing unnoticed.
    void show() {
        NoltGameSplash::Show([this] { ++callbacks; });
    }
    [[nodiscard]] static std::shared_ptr<engine::ui::GImage> picture() {
        return engine::ui::GRoot::inst().GetChildByPath<engine::ui::GImage>("splash.img");
    }
    // Steps frames for that many seconds and answers the pictures that came on screen, in order.
    Pictures watch(float seconds, float dt = 0.05f) {
        // Only changes are recorded: a picture that stays up for forty frames gives one entry, and
        // the same name twice in a row looks like one long showing. Frames without a view or
        // texture are passed over, so a gap between two pictures leaves no trace in the result.
        Pictures seen;
        for (float t = 0; t < seconds; t += dt) {
            Step(dt);
            const auto shown = picture();
            if (shown && shown->texture && (seen.empty() || seen.back() != shown->texture->name())) {
                seen.push_back(shown->texture->name());
            }
        }
        return seen;
    }
    // The first WaitSplash call decides, and its argument list must be exactly this one string; an
    // extra argument makes the answer false as well.
    [[nodiscard]] static bool askedPlatform() {
        for (const auto& call : AndroidSide::Calls()) {
            if (call.method == "WaitSplash") {
                return call.args == std::vector<std::string>{"[SplashReciever]"};
            }
        }
        return false;
    }
    // Both halves have to be gone, the receiver object in the scene and the view under the UI
    // root; either one left behind makes this false.
    [[nodiscard]] static bool splashGone() {
        return !engine::GameObject::Find(NoltGameSplash::kReceiverName) &&
               !engine::ui::GRoot::inst().GetChild("splash");
    }

    int callbacks = 0;
};

struct ChannelCase {
    const char* channel;
    Pictures before; // texArr set before Show
    Pictures pictures;
    bool asksPlatform;
};

class NoltGameSplashChannels : public SplashWorld, public testing::WithParamInterface<ChannelCase> {};

TEST_P(NoltGameSplashChannels, ShowTheChannelsPicturesThenCallBackOnce) {
    const auto& c = GetParam();
    useChannel(c.channel);
    // The seeded rows tell three outcomes apart: nosdk_ios and store_cn keep the list they find,
    // yvra_gp replaces it with its own picture, and editor empties it.
    NoltGameSplash::texArr() = c.before;
    show();
    EXPECT_EQ(NoltGameSplash::texArr(), c.pictures);
    EXPECT_EQ(askedPlatform(), c.asksPlatform);
    if (c.pictures.empty() && !c.asksPlatform) {
        EXPECT_EQ(callbacks, 1) << "nothing to show or wait for: the callback runs inside Show";
    }
    // Allows 2.5 s for each picture plus 0.5 s for the reply: 3 s for one picture, 5.5 s for two.
    // The store_cn row without pictures gets just the 0.5 s, in which the reply must arrive and
    // the callback run.
    EXPECT_EQ(watch(2.5f * static_cast<float>(c.pictures.size()) + 0.5f), c.pictures);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(splashGone());
}

// Near-identical names are listed on purpose: yvra_az_nosdk shows its picture without asking the
// platform, while yvra_az_nosdk_2 shows another one and does ask. Matching on the common prefix
// would break one of the two rows.
INSTANTIATE_TEST_SUITE_P(
    Table, NoltGameSplashChannels,
    testing::Values(
        ChannelCase{"editor", {}, {}, false}, ChannelCase{"editor", {"splash/health"}, {}, false},
        ChannelCase{"nosdk", {}, {}, false}, ChannelCase{"nosdk_ios", {}, {}, false},
        ChannelCase{"nosdk_ios", {"splash/health"}, {"splash/health"}, false},
        ChannelCase{"yvra_az_nosdk", {}, {"splash/yvra_nosdk_2"}, false},
        ChannelCase{"yvra_az_nosdk_2", {}, {"splash/yvra_9"}, true},
        ChannelCase{"borlin_tw", {}, {"splash/health"}, true}, ChannelCase{"palvera", {}, {"splash/health"}, true},
        ChannelCase{"yvra_gp", {"splash/health"}, {"splash/yvra_9"}, true},
        ChannelCase{"fenlo_ios", {}, {"splash/health"}, true},
        ChannelCase{"nosdk_store_ios_2", {}, {"splash/nosdk_9"}, true}, ChannelCase{"store_cn", {}, {}, true},
        ChannelCase{"store_cn", {"splash/nosdk_9", "splash/health"}, {"splash/nosdk_9", "splash/health"}, true}));

struct ReplyCase {
    const char* reply;
    bool marks;
};

class NoltGameSplashReplies : public SplashWorld, public testing::WithParamInterface<ReplyCase> {};

TEST_P(NoltGameSplashReplies, SlientOrMarkSetTheReviewMarkBeforeAnyPictureAndOnlyTheFirstReplyCounts) {
    useChannel("yvra_gp");
    AndroidSide::settings().splashReply = GetParam().reply;
    show();
    Step();
    EXPECT_EQ(nolt::NoltVersionConfig::IsUnderMark(), GetParam().marks);
    EXPECT_FALSE(picture() && picture()->parent()) << "the picture shows a frame after the reply";
    EXPECT_EQ(Count(std::string("it s starting to flicker,") + GetParam().reply), 1);

    NoltGameSplash* splash = engine::GameObject::Find(NoltGameSplash::kReceiverName)->GetComponent<NoltGameSplash>();
    // In the rows that expect no mark, accepting this call would turn the mark on. In the others
    // the mark is already set, so there only the log count below can reveal that a second reply
    // was taken.
    splash->DoSplash("mark");
    EXPECT_EQ(nolt::NoltVersionConfig::IsUnderMark(), GetParam().marks) << "a second reply is ignored";
    EXPECT_EQ(Count("it s starting to flicker"), 1);
    EXPECT_EQ(watch(2.5f), Pictures{"splash/yvra_9"});
    EXPECT_EQ(callbacks, 1);
}

// The rows pin down how the text is matched: "mark" counts anywhere, even inside "remark", but not
// in capitals, and "slient" counts only in exactly this spelling, since "silent" sets nothing.
INSTANTIATE_TEST_SUITE_P(Table, NoltGameSplashReplies,
                         testing::Values(ReplyCase{"slient", true}, ReplyCase{"mark", true},
                                         ReplyCase{"{\"remark\":1}", true}, ReplyCase{"", false},
                                         ReplyCase{"silent", false}, ReplyCase{"MARK", false}));

TEST_F(SplashWorld, OnePictureFadesInOnTheBlackMaskAndTheCallbackRunsAboutTwoSecondsAfterTheReply) {
    useChannel("yvra_gp");
    show();
    Step(0.1f); // the reply
    const float replied = engine::Time::time();
    Step(0.1f);
    const auto& root = engine::ui::GRoot::inst();
    const auto view = root.GetChild<engine::ui::GComponent>("splash");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->sortingOrder(), NoltGameSplash::kSortingOrder);
    const auto mask = view->GetChild<engine::ui::GGraph>("bgMask");
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->shape(), engine::ui::GGraph::Shape::Rect);
    EXPECT_EQ(mask->lineSize(), 0);
    EXPECT_EQ(mask->fillColor(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(mask->width(), root.width());
    EXPECT_EQ(root.width(), 1280) << "the 1280 x 720 design on a 1920 x 1080 screen";
    const auto img = picture();
    ASSERT_TRUE(img && img->texture);
    EXPECT_EQ(img->width(), nolt::test::kPictureWidth);
    EXPECT_EQ(img->x(), (1280 - nolt::test::kPictureWidth) / 2);
    EXPECT_EQ(img->y(), (720 - nolt::test::kPictureHeight) / 2);
    EXPECT_LT(img->alpha(), 0.5f) << "fading in";
    // The frame that created the picture left it below half opacity; another 0.5 s must complete
    // the fade, so the whole fade is short against the roughly 2 s the splash lasts.
    Step(0.5f);
    EXPECT_EQ(img->alpha(), 1);

    // Brackets the callback: it must not have run by about 1.9 s after the reply, and the three
    // 0.1 s frames that follow must bring it, so it falls between roughly 1.9 s and 2.3 s.
    while (engine::Time::time() < replied + 1.9f) {
        Step(0.1f);
    }
    EXPECT_EQ(callbacks, 0);
    StepFrames(3, 0.1f);
    EXPECT_EQ(callbacks, 1) << "at " << engine::Time::time() - replied << " s after the reply";
    EXPECT_TRUE(splashGone());
    // One more second carries the clock past 2.5 s after the reply, so a timer still pending from
    // the splash would have fired by now.
    StepFrames(10, 0.1f);
    EXPECT_EQ(callbacks, 1) << "the 2.5 s timer finds nothing left to do";
}

TEST_F(SplashWorld, AReplyThatNeverComesEndsTheWaitAfterTheBoundWithAWarning) {
    useChannel("yvra_gp");
    show();
    // The reply finds no receiver and is lost, as when the platform side never answers.
    engine::GameObject* receiver = engine::GameObject::Find(NoltGameSplash::kReceiverName);
    // Inactive for just the frame in which the reply is delivered. It is switched on again before
    // the wait is measured, so the timeout is what ends the wait.
    receiver->SetActive(false);
    Step();
    receiver->SetActive(true);
    const double start = engine::Time::realtimeSinceStartup();
    // Real time: a stopped game clock does not hold the wait.
    engine::Time::SetTimeScale(0);
    // Stops 0.2 s short of the bound, which leaves room for a loop step that overshoots by up to
    // 0.1 s. The four 0.1 s frames further down then cross the bound: 9.8 s plus 0.4 s is past 10
    // s.
    while (engine::Time::realtimeSinceStartup() < start + NoltGameSplash::kReplyWaitSeconds - 0.2) {
        Step(0.1f);
    }
    EXPECT_FALSE(picture() && picture()->parent());
    EXPECT_EQ(Count("it s starting to flicker"), 0);
    engine::Time::SetTimeScale(1);
    StepFrames(4, 0.1f);
    EXPECT_EQ(Count("NoltGameSplash: no reply from the platform side within 10 s"), 1);
    EXPECT_EQ(Count("it s starting to flicker,"), 1) << "taken as an empty reply";
    EXPECT_EQ(watch(2.5f), Pictures{"splash/yvra_9"});
    EXPECT_EQ(callbacks, 1);
}

enum class FailedCall { JavaException, NoJavaSide };

class NoltGameSplashFailedCall : public SplashWorld, public testing::WithParamInterface<FailedCall> {};

// Neither failure can bring a later reply, so the splash must go on by itself. The log is checked
// straight after show() with no frame stepped, which proves the empty reply was taken inside the
// call and not by the timeout.
TEST_P(NoltGameSplashFailedCall, CountsAsAnEmptyReplyAtOnce) {
    useChannel("yvra_gp");
    if (GetParam() == FailedCall::JavaException) {
        AndroidSide::settings().failures[std::string(AndroidSide::kActivityClass) + ".WaitSplash"] =
            "java.lang.IllegalStateException: no splash";
    } else {
        engine::ApplicationSettings desktop;
        desktop.platform = engine::RuntimePlatform::LinuxPlayer;
        ConfigureApplication(desktop);
    }
    show();
    EXPECT_EQ(Count("it s starting to flicker,"), 1) << "inside Show";
    EXPECT_EQ(Count("NoltGameSplash WaitSplash failed,java.lang.IllegalStateException: no splash"),
              GetParam() == FailedCall::JavaException ? 1 : 0);
    EXPECT_EQ(watch(2.5f), Pictures{"splash/yvra_9"});
    EXPECT_EQ(callbacks, 1);
    // Another 10 s on top of the 2.5 s already watched goes beyond the reply bound, so a wait left
    // running after the failed call would log its warning here.
    StepFrames(20, 0.5f);
    EXPECT_EQ(Count("no reply from the platform side"), 0);
    EXPECT_EQ(Count("it s starting to flicker"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, NoltGameSplashFailedCall,
                         testing::Values(FailedCall::JavaException, FailedCall::NoJavaSide),
                         [](const testing::TestParamInfo<FailedCall>& info) {
                             // GoogleTest builds the test names from these strings, so they must
                             // be unique and free of spaces or punctuation.
                             return info.param == FailedCall::JavaException ? "JavaException" : "NoJavaSide";
                         });

TEST_F(SplashWorld, WithoutANetworkThePicturesPlayAtOnceAndTheNoNetworkTipIsRaised) {
    useChannel("yvra_gp");
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    show();
    // The request is sent even when offline, so a reply can still come after the pictures have
    // started; the log count after watch() shows that it does not start them again.
    EXPECT_TRUE(askedPlatform());
    EXPECT_EQ(Count("it s starting to flicker,"), 1) << "inside Show";
    EXPECT_EQ(Count("NoltGameSplash," + nolt::NoltLanguageConfig::neterror()), 1)
        << "no pop-up window yet: the tip is logged";
    EXPECT_EQ(watch(2.5f), Pictures{"splash/yvra_9"});
    EXPECT_EQ(Count("it s starting to flicker"), 1) << "the platform's later reply is ignored";
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SplashWorld, AMissingPictureIsSkipped) {
    useChannel("nosdk_ios", {"splash/yvra_9"});
    NoltGameSplash::texArr() = {"splash/missing", "splash/yvra_9"};
    show();
    // 2.3 s is enough for one picture of about 2 s but not for two, so the callback can have run
    // by now only if the missing picture took no display time of its own.
    EXPECT_EQ(watch(2.3f), Pictures{"splash/yvra_9"});
    EXPECT_EQ(callbacks, 1) << "the next picture followed at once";
    EXPECT_EQ(Count("splash/missing"), 1) << "the load logged it";
}

} // namespace
