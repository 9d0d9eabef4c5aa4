#pragma once
// What the device offers for render textures: its default LDR and HDR formats and which formats it
// can blend into. The recording backend stands for a mid-range phone by default; tests set other
// answers. Main thread only; a fresh world restores the defaults.

#include "engine/render/GraphicsFormat.h"

namespace engine {

class GraphicsCaps {
public:
    [[nodiscard]] static GraphicsFormat GetGraphicsFormat(DefaultFormat format);
    [[nodiscard]] static GraphicsFormat GetGraphicsFormat(RenderTextureFormat format);
    [[nodiscard]] static bool IsFormatSupported(GraphicsFormat format, FormatUsage usage);
    // Sets whether the device can blend into that format.
    static void SetBlendSupport(GraphicsFormat format, bool supported);
};

} // namespace engine
