#pragma once
// Average frame rate between a begin and an end mark, in real time. The first end mark with a
// positive rate fixes it until the next begin; an end mark with no real time passed gives 0
// and is computed again at the next one. Process-wide; main thread only.

namespace nolt {

class NoltFrameSample {
public:
    // -1 until an end mark computed a rate.
    [[nodiscard]] static float FrameRate();
    static void BeginSample();
    static float EndSample();
};

} // namespace nolt
