/*
 * Keeps the level in resettable state and mirrors it into global shader keywords, clearing all
 * three before enabling one so that two levels are not on together.
 */
#include "rendering/PipelinePerformance.h"

#include "engine/core/ResetSingleton.h"
#include "engine/render/Shader.h"

#include <array>

namespace nolt {

namespace {
struct State {
    PipelinePerformance::Mode mode = PipelinePerformance::Mode::High;
};

// The order must match the values of Mode, which SetCurMode uses as the index: Middle is 1 and
// picks "_PERFORMANCE_MIDDLE".
constexpr std::array<const char*, 3> keywords{"_PERFORMANCE_HIGH", "_PERFORMANCE_MIDDLE", "_PERFORMANCE_LOW"};
} // namespace

PipelinePerformance::Mode PipelinePerformance::CurMode() {
    return engine::ResetState<State>().mode;
}

void PipelinePerformance::SetCurMode(Mode value) {
    engine::ResetState<State>().mode = value;
    for (const char* keyword : keywords) {
        engine::Shader::DisableKeyword(keyword);
    }
    const int index = static_cast<int>(value);
    if (index >= 0 && index < static_cast<int>(keywords.size())) {
        engine::Shader::EnableKeyword(keywords[static_cast<std::size_t>(index)]);
    }
}

} // namespace nolt
