// test-labels: threads
#include "presentation/PlayAudioPlayableBehaviour.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "presentation/PlayAudioPlayableAsset.h"
#include "startup/NoltVersionConfig.h"
#include "tests/presentation/ClipWorld.h"

namespace {

using nolt::PlayAudioPlayableBehaviour;

// Gives the tests two one-second sounds, a bundle without any sound and, if wanted, the mixer
// group. The clips play through an object named playable_snd, and the helpers look for that name
// to tell whether a sound is held and how many there are.
class PlayAudioPlayableBehaviourTest : public nolt::test::ClipWorld {
protected:
    void SetUp() override {
        ClipWorld::SetUp();
        for (const std::string name : {"snd_hit", "voc_line"}) {
            // 1000 samples at 1000 Hz last exactly 1 s; the times in the delayed-stop tests are
            // built on that.
            Bundle(name, {}, [&](nolt::pack::BundleBuilder& b) { b.Add(engine::AudioClip(name, 1000, 1, 1000, {})); });
        }
        Bundle("snd_text");
        // Read during SetUp, so a derived fixture has to change the flag in its constructor; later
        // is too late.
        if (!withMixer) {
            Pack();
            return;
        }
        Bundle("_res_data", {}, [](nolt::pack::BundleBuilder& b) {
            auto mixer = std::make_shared<engine::AudioMixer>(
                "Shifter", std::map<std::string, float, std::less<>>{{"ShifterPitch", 1.0f}});
            b.Add(engine::AudioMixerGroup("AudioMixerGroup", mixer));
        });
        Pack();
    }

    // The default duration of 5 s is longer than any sound here, so the clip's end does not
    // interfere unless a test shortens it.
    std::shared_ptr<nolt::PlayAudioPlayableAsset> Sound(const std::string& name, double start = 0,
                                                        double duration = 5) {
        auto clip = AddClip<nolt::PlayAudioPlayableAsset>(start, duration);
        clip->audioResName = name;
        return clip;
    }
    static engine::AudioSource* Playing() {
        auto* object = engine::GameObject::Find("playable_snd");
        return object ? object->GetComponent<engine::AudioSource>() : nullptr;
    }
    // Find returns a single object, so doubled sounds only show up by counting.
    static int Sounds() {
        int count = 0;
        for (auto* object : engine::Engine::Instance().Objects()) {
            count += object->name() == "playable_snd" ? 1 : 0;
        }
        return count;
    }
    static float ShifterPitch() {
        // -1 means that no group is loaded; the pitches expected in these tests are all positive.
        float value = -1;
        if (PlayAudioPlayableBehaviour::amg()) {
            (void)PlayAudioPlayableBehaviour::amg()->audioMixer()->GetFloat("ShifterPitch", value);
        }
        return value;
    }
    bool withMixer = true;

    // Steps frames of dt real seconds until the given real time has passed since now.
    void StepReal(float seconds, float dt = 0.05f) {
        // The small allowance keeps rounding in the summed steps from causing one frame too many.
        const double until = engine::Time::realtimeSinceStartup() + seconds - 1e-4;
        while (engine::Time::realtimeSinceStartup() < until) {
            Step(dt);
        }
    }
};

TEST_F(PlayAudioPlayableBehaviourTest, PitchFollowsTheTimeScaleAndVoiceLinesDropAboveTwoPointTwo) {
    // The source's pitch follows the time scale, and the shifter is set to 1 / scale held between
    // 0.5 and 2. So 0.4 gives 2.5, cut to 2; 0.8 gives 1.25; 3 gives 0.33, raised to 0.5. A scale
    // of 1 needs no routing, and a voice line still plays at exactly 2.2.
    const struct {
        float scale;
        const char* name;
        bool plays;
        float pitch, shifter;
        bool routed;
    } cases[] = {
        {1.0f, "snd_hit", true, 1.0f, -1, false},   {0.4f, "snd_hit", true, 0.4f, 2.0f, true},
        {0.8f, "snd_hit", true, 0.8f, 1.25f, true}, {3.0f, "snd_hit", true, 3.0f, 0.5f, true},
        {3.0f, "voc_line", false, 0, 0, false},     {2.2f, "voc_line", true, 2.2f, 0.5f, true},
    };
    for (const auto& c : cases) {
        NewTimeline();
        // The group is static and outlives a round, so it is dropped here to make each row load it
        // again.
        PlayAudioPlayableBehaviour::amg().reset();
        engine::Time::SetTimeScale(c.scale);
        Sound(c.name);
        Play();
        auto* source = Playing();
        ASSERT_EQ(source != nullptr, c.plays) << c.name << " at " << c.scale;
        if (!c.plays) {
            EXPECT_EQ(record(c.name), nullptr) << "never loaded: " << c.name << " at " << c.scale;
            director->Stop();
            // There is no source in this case, so the checks below would dereference null.
            continue;
        }
        EXPECT_EQ(refs(c.name), 1) << c.name << " at " << c.scale;
        EXPECT_FLOAT_EQ(source->pitch(), c.pitch) << c.scale;
        EXPECT_EQ(source->outputAudioMixerGroup != nullptr, c.routed) << c.scale;
        EXPECT_TRUE(source->isPlaying());
        if (c.routed) {
            EXPECT_FLOAT_EQ(ShifterPitch(), c.shifter) << c.scale;
        }
        director->Stop();
        EXPECT_EQ(Sounds(), 0) << c.scale;
        EXPECT_EQ(refs(c.name), 0) << c.name << " at " << c.scale;
    }
}

TEST_F(PlayAudioPlayableBehaviourTest, WithoutStopOnEndTheSoundStopsAfterItsLengthInRealTimeEvenWhenLooping) {
    // At half speed the 0.2 s clip takes 0.4 s of real time, so the timeline is over after the 0.6
    // s step while the sound goes on.
    engine::Time::SetTimeScale(0.5f);
    auto clip = Sound("snd_hit", 0, 0.2);
    clip->stopOnTLEnd = false;
    // A looping source never ends by itself, so only the timed stop can remove it, at 1 + 0.1 s:
    // still there at 1.05 s, gone at 1.15 s.
    clip->loop = true;
    clip->timeScale = false;
    Play();
    StepReal(0.6f);
    EXPECT_EQ(director->state(), engine::PlayState::Paused) << "the timeline has ended";
    ASSERT_NE(Playing(), nullptr) << "the sound outlives its clip";
    EXPECT_TRUE(Playing()->loop);
    StepReal(0.45f);
    EXPECT_NE(Playing(), nullptr) << "1.05 s: not yet";
    StepReal(0.1f);
    EXPECT_EQ(Playing(), nullptr) << "length + 0.1 s of real time";
    EXPECT_EQ(refs("snd_hit"), 0);
}

TEST_F(PlayAudioPlayableBehaviourTest, StopOnEndStopsAtTheClipEnd) {
    // Stopping at the clip's end is the default. The sound would last 1 s, so its absence at 0.35
    // s comes from the clip's end at 0.3 s.
    Sound("snd_hit", 0, 0.3);
    Play();
    StepReal(0.2f);
    EXPECT_NE(Playing(), nullptr);
    StepReal(0.15f);
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_EQ(refs("snd_hit"), 0);
}

TEST_F(PlayAudioPlayableBehaviourTest, AnEarlierDelayedStopNeverEndsALaterSound) {
    Sound("snd_hit");
    Play();
    // The first start plans a stop at 1.1 s. The pause at 0.5 s ends that sound, and the resume at
    // 0.8 s starts another, due to stop at 1.9 s. The checks at 1.3 s and 2.0 s lie just after
    // each of these times.
    StepReal(0.5f);
    director->Pause();
    EXPECT_EQ(Playing(), nullptr);
    StepReal(0.3f);
    director->Resume();
    ASSERT_NE(Playing(), nullptr);
    StepReal(0.5f);
    EXPECT_NE(Playing(), nullptr) << "the first start's stop at 1.1 s is not this sound's";
    StepReal(0.7f);
    EXPECT_EQ(Playing(), nullptr) << "its own stop, 1.1 s after it began";
    EXPECT_EQ(refs("snd_hit"), 0);
}

TEST_F(PlayAudioPlayableBehaviourTest, AStartWhileASoundIsHeldStopsItFirst) {
    Sound("snd_hit")->stopOnTLEnd = false;
    Play();
    director->Pause();
    EXPECT_NE(Playing(), nullptr) << "kept past the pause";
    // Resuming starts the clip again while the first sound is still held. Without stopping that
    // one first there would be two sounds and two references.
    director->Resume();
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(refs("snd_hit"), 1);
}

TEST_F(PlayAudioPlayableBehaviourTest, ALoadWithoutAClipGivesItsReferenceBackAtPause) {
    // Both settings must return the reference at the pause: with no sound created, there is none
    // whose later stop could return it.
    for (const bool stopOnEnd : {true, false}) {
        NewTimeline();
        Sound("snd_text")->stopOnTLEnd = stopOnEnd;
        Play();
        EXPECT_EQ(Sounds(), 0);
        EXPECT_EQ(refs("snd_text"), 1) << "the load took its reference";
        director->Stop();
        EXPECT_EQ(refs("snd_text"), 0) << "stopOnTLEnd " << stopOnEnd;
    }
}

TEST_F(PlayAudioPlayableBehaviourTest, NothingPlaysWhenMutedInPreviewOrUnderReviewOnAYvraChannel) {
    PlayAudioPlayableBehaviour::SoundEnable() = false;
    Sound("snd_hit");
    Play();
    EXPECT_EQ(Sounds(), 0);
    director->Stop();
    // The switch is static, so it is turned on again; otherwise the next two parts would be silent
    // for the wrong reason.
    PlayAudioPlayableBehaviour::SoundEnable() = true;

    Preview();
    Play();
    EXPECT_EQ(Sounds(), 0);
    director->Stop();
    // Back to a running game, so that the last part depends only on the channel and the mark set
    // below.
    ConfigureApplication({});

    engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt",
                               R"({"current": "yvra_cn", "yvra_cn": "7"})");
    nolt::NoltVersionConfig::SetIsUnderMark();
    Play();
    EXPECT_EQ(Sounds(), 0);
    director->Stop();
    // One check for all three parts: a load in any of them would have left a record.
    EXPECT_EQ(record("snd_hit"), nullptr) << "nothing loaded, nothing returned";
}

TEST_F(PlayAudioPlayableBehaviourTest, SetAudioMixerSkipsWithoutASourceOrAtScaleZeroAndClampsThePitch) {
    engine::AudioSource* none = nullptr;
    PlayAudioPlayableBehaviour::SetAudioMixer(none, 2);
    EXPECT_EQ(PlayAudioPlayableBehaviour::amg(), nullptr) << "no source: nothing loaded";
    auto* source = Make("s")->AddComponent<engine::AudioSource>();
    // A scale of 0 has no reciprocal; the call returns before it loads the group.
    PlayAudioPlayableBehaviour::SetAudioMixer(source, 0);
    EXPECT_EQ(PlayAudioPlayableBehaviour::amg(), nullptr);
    // The source stops at 3, while the shifter is worked out as 1 / 5 = 0.2 and raised to 0.5.
    PlayAudioPlayableBehaviour::SetAudioMixer(source, 5);
    EXPECT_FLOAT_EQ(source->pitch(), 3) << "the source clamps its pitch";
    EXPECT_FLOAT_EQ(ShifterPitch(), 0.5f);
}

class PlayAudioWithoutMixerTest : public PlayAudioPlayableBehaviourTest {
protected:
    // The constructor runs before SetUp, which reads the flag to decide whether to add the mixer
    // bundle.
    PlayAudioWithoutMixerTest() { withMixer = false; }
};

TEST_F(PlayAudioWithoutMixerTest, AMissingMixerGroupLeavesThePitchAndLogs) {
    // With a group this scale would set the pitch to 2. Without one there is no shifter to make up
    // for it, so the pitch stays at 1 and the sound is not routed.
    engine::Time::SetTimeScale(2);
    Sound("snd_hit");
    Play();
    ASSERT_NE(Playing(), nullptr) << "the sound plays unchanged";
    EXPECT_FLOAT_EQ(Playing()->pitch(), 1);
    EXPECT_EQ(Playing()->outputAudioMixerGroup, nullptr);
    EXPECT_TRUE(nolt::test::LogCapture::Logged("Resources路径下找不到：AudioMixerGroup"));
}

} // namespace
