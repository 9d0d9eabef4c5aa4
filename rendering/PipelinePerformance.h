#pragma once
// The global performance level, switched into the shaders by the global keywords
// "_PERFORMANCE_HIGH", "_PERFORMANCE_MIDDLE" and "_PERFORMANCE_LOW". No keyword is touched until
// the level is first set; a value outside the enumeration leaves all three off. Main thread only;
// a fresh world restores High.

namespace nolt {

class PipelinePerformance {
public:
    enum class Mode : int { High = 0, Middle = 1, Low = 2 };

    [[nodiscard]] static Mode CurMode();
    static void SetCurMode(Mode value);
};

} // namespace nolt
