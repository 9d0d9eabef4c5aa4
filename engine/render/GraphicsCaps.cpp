/*
 * Answers format questions from fixed mappings plus one changeable set of formats that support
 * blending. Coarse formats resolve to exact ones, with the two default formats going through the
 * device defaults.
 */
#include "engine/render/GraphicsCaps.h"

#include "engine/core/ResetSingleton.h"

#include <bitset>

namespace engine {

namespace {
// Bits are indexed by the enum's value. The present values run from 0 to 6 and fit the 8 bits;
// test and set throw std::out_of_range from 8 on, so the size must grow with the enum.
std::bitset<8> defaultBlendSupport() {
    std::bitset<8> set;
    for (const auto f : {GraphicsFormat::R8G8B8A8_UNorm, GraphicsFormat::R8G8B8A8_SRGB, GraphicsFormat::B8G8R8A8_UNorm,
                         GraphicsFormat::B10G11R11_UFloatPack32, GraphicsFormat::R16G16B16A16_SFloat}) {
        set.set(static_cast<std::size_t>(f));
    }
    return set;
}

struct Caps {
    std::bitset<8> blend = defaultBlendSupport();
};

std::bitset<8>& blendSupport() {
    return ResetSingleton<Caps>().blend;
}
} // namespace

GraphicsFormat GraphicsCaps::GetGraphicsFormat(DefaultFormat format) {
    return format == DefaultFormat::HDR ? GraphicsFormat::B10G11R11_UFloatPack32 : GraphicsFormat::R8G8B8A8_SRGB;
}

GraphicsFormat GraphicsCaps::GetGraphicsFormat(RenderTextureFormat format) {
    switch (format) {
    case RenderTextureFormat::ARGB32:
        return GraphicsFormat::R8G8B8A8_UNorm;
    case RenderTextureFormat::Depth:
        return GraphicsFormat::Depth;
    case RenderTextureFormat::ARGBHalf:
        return GraphicsFormat::R16G16B16A16_SFloat;
    case RenderTextureFormat::RGB111110Float:
        return GraphicsFormat::B10G11R11_UFloatPack32;
    case RenderTextureFormat::DefaultHDR:
        return GetGraphicsFormat(DefaultFormat::HDR);
    case RenderTextureFormat::Default:
        // Default leaves the switch and resolves as LDR, giving R8G8B8A8_SRGB, whereas ARGB32
        // gives the UNorm format.
        break;
    }
    return GetGraphicsFormat(DefaultFormat::LDR);
}

bool GraphicsCaps::IsFormatSupported(GraphicsFormat format, FormatUsage usage) {
    if (format == GraphicsFormat::None) {
        return false;
    }
    // Only Blend consults the set; Sample and Render are reported as supported for every format
    // but None. Depth is not in the default set, so blending into it is refused until
    // SetBlendSupport changes that.
    return usage != FormatUsage::Blend || blendSupport().test(static_cast<std::size_t>(format));
}

void GraphicsCaps::SetBlendSupport(GraphicsFormat format, bool supported) {
    blendSupport().set(static_cast<std::size_t>(format), supported);
}

} // namespace engine
