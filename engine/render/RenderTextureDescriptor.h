#pragma once
// Everything that describes a render texture: size, colour format, depth buffer, samples, mips.
// Temporary textures are pooled by equal descriptors. Plain value; any thread.

#include "engine/render/GraphicsFormat.h"

namespace engine {

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    GraphicsFormat graphicsFormat = GraphicsFormat::R8G8B8A8_SRGB;
    int depthBufferBits = 0;
    int msaaSamples = 1;
    bool useMipMap = false;
    bool autoGenerateMips = true;

    RenderTextureDescriptor() = default;
    RenderTextureDescriptor(int w, int h, GraphicsFormat format = GraphicsFormat::R8G8B8A8_SRGB, int depthBits = 0)
        : width(w), height(h), graphicsFormat(format), depthBufferBits(depthBits) {}

    // The coarse format as game code names it; setting it picks the device's graphics format.
    [[nodiscard]] RenderTextureFormat colorFormat() const;
    void SetColorFormat(RenderTextureFormat format);

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

} // namespace engine
