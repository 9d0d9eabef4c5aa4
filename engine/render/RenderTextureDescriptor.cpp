/*
 * Translates between the exact graphics format a descriptor stores and the coarse format game code
 * uses. Only graphicsFormat is kept, so the coarse one is worked out on each read.
 */
#include "engine/render/RenderTextureDescriptor.h"

#include "engine/render/GraphicsCaps.h"

namespace engine {

// Several exact formats share one answer, so descriptors with the same colorFormat() can still
// compare unequal.
RenderTextureFormat RenderTextureDescriptor::colorFormat() const {
    switch (graphicsFormat) {
    case GraphicsFormat::Depth:
        return RenderTextureFormat::Depth;
    case GraphicsFormat::R16G16B16A16_SFloat:
        return RenderTextureFormat::ARGBHalf;
    case GraphicsFormat::B10G11R11_UFloatPack32:
        return RenderTextureFormat::RGB111110Float;
    case GraphicsFormat::R8G8B8A8_UNorm:
    case GraphicsFormat::B8G8R8A8_UNorm:
        return RenderTextureFormat::ARGB32;
    // Formats without a case end up here, including R8G8B8A8_SRGB, the format a descriptor has by
    // default.
    default:
        return RenderTextureFormat::Default;
    }
}

void RenderTextureDescriptor::SetColorFormat(RenderTextureFormat format) {
    graphicsFormat = GraphicsCaps::GetGraphicsFormat(format);
}

} // namespace engine
