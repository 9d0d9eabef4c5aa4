/*
 * Plays a one-second clip and steps frames of 1/60 s to check when it ends or wraps.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/FreshWorld.h"

namespace {

class AudioSourceTest : public nolt::test::FreshWorld {};

TEST_F(AudioSourceTest, PlaysInRealTimeAtItsPitchLoopingOrOnce) {
    auto* source = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip";
    source->clip = std::make_shared<engine::AudioClip>("beep", 100, 1, 100, std::vector<std::uint8_t>{});
    // The pitch is kept within -3 to 3, so -4 reads back as -3.
    const struct {
        float pitch, expected;
    } pitches[] = {{2, 2}, {-4, -3}, {3.5f, 3}};
    for (const auto& p : pitches) {
        source->SetPitch(p.pitch);
        EXPECT_FLOAT_EQ(source->pitch(), p.expected) << p.pitch;
    }
    source->SetPitch(2);
    engine::Time::SetTimeScale(0);
    source->Play();
    // At pitch 2 the end lies at 30 frames: 29 stop just short of it, and 2 more pass it.
    StepFrames(29);
    EXPECT_TRUE(source->isPlaying()) << "a 1 s clip at pitch 2 lasts half a second, time scale aside";
    StepFrames(2);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // 45 frames are 0.75 s, or 1.5 s of the clip at pitch 2. Less one full round, that leaves the
    // position at 0.5.
    StepFrames(45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

} // namespace
