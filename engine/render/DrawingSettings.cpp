/*
 * Writes a pass tag at a given place in the preference order, growing the list to fit.
 */
#include "engine/render/DrawingSettings.h"

namespace engine {

void DrawingSettings::SetShaderPassName(int index, ShaderTagId tag) {
    // A negative index writes slot 0. Index 2 on a list of one grows it to three, leaving slot 1
    // with the default id -1.
    const auto slot = static_cast<std::size_t>(index < 0 ? 0 : index);
    if (slot >= shaderTagIds.size()) {
        shaderTagIds.resize(slot + 1);
    }
    shaderTagIds[slot] = tag;
}

} // namespace engine
