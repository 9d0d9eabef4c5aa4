/*
 * Checks a frame-rate sampler that divides the frames by the time since its begin mark and keeps
 * the first positive result until the next begin mark.
 */
#include "foundation/NoltFrameSample.h"

#include "tests/support/FreshWorld.h"

namespace {

using nolt::NoltFrameSample;

class NoltFrameSampleTest : public nolt::test::FreshWorld {};

TEST_F(NoltFrameSampleTest, TheFirstPositiveEndMarkFixesTheRateUntilTheNextBegin) {
    EXPECT_EQ(NoltFrameSample::FrameRate(), -1.0f);
    NoltFrameSample::BeginSample();
    EXPECT_EQ(NoltFrameSample::EndSample(), 0.0f) << "no real time has passed: 0, not 0 / 0";
    StepFrames(30, 1.0f / 30);
    EXPECT_NEAR(NoltFrameSample::EndSample(), 30.0f, 0.01f) << "computed again after a 0";
    // Were the rate computed again here, 40 frames over 1 + 5 s would give about 6.7.
    StepFrames(10, 0.5f);
    EXPECT_NEAR(NoltFrameSample::EndSample(), 30.0f, 0.01f) << "fixed by the first positive end mark";
    NoltFrameSample::BeginSample();
    EXPECT_EQ(NoltFrameSample::FrameRate(), -1.0f);
    // 10 frames of 0.5 s take 5 s, so the rate is 2.
    StepFrames(10, 0.5f);
    EXPECT_NEAR(NoltFrameSample::EndSample(), 2.0f, 0.01f);
}

TEST_F(NoltFrameSampleTest, WithoutABeginMarkTheRateRunsFromTheStart) {
    StepFrames(20, 0.05f);
    EXPECT_NEAR(NoltFrameSample::EndSample(), 20.0f, 0.01f);
}

} // namespace
