#include "rendering/PipelinePerformance.h"

#include "engine/core/World.h"
#include "engine/render/Shader.h"

#include <array>

namespace nolt {

namespace {
const bool resetRegistered =
    (engine::World::OnReset(&PipelinePerformance::mode,
                            [] { PipelinePerformance::mode = PipelinePerformance::Mode::High; }),
     true);

constexpr std::array<const char*, 3> keywords{"_PERFORMANCE_HIGH", "_PERFORMANCE_MIDDLE", "_PERFORMANCE_LOW"};
} // namespace

void PipelinePerformance::SetCurMode(Mode value) {
    mode = value;
    for (const char* keyword : keywords) {
        engine::Shader::DisableKeyword(keyword);
    }
    const int index = static_cast<int>(value);
    if (index >= 0 && index < static_cast<int>(keywords.size())) {
        engine::Shader::EnableKeyword(keywords[static_cast<std::size_t>(index)]);
    }
}

} // namespace nolt
