#include "foundation/NoltFrameSample.h"

#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace nolt {

namespace {

struct State {
    float FrameRate = -1;
    int startFrame = 0;
    double startTime = 0;
};

State& state() {
    return engine::ResetState<State>();
}

} // namespace

float NoltFrameSample::FrameRate() {
    return state().FrameRate;
}

void NoltFrameSample::BeginSample() {
    State& s = state();
    s.FrameRate = -1;
    s.startFrame = engine::Time::frameCount();
    s.startTime = engine::Time::realtimeSinceStartup();
}

float NoltFrameSample::EndSample() {
    State& s = state();
    if (s.FrameRate > 0) {
        return s.FrameRate;
    }
    const double elapsed = engine::Time::realtimeSinceStartup() - s.startTime;
    const int frames = engine::Time::frameCount() - s.startFrame;
    s.FrameRate = elapsed > 0 ? static_cast<float>(frames / elapsed) : 0.0f;
    return s.FrameRate;
}

} // namespace nolt
