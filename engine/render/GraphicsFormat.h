#pragma once
// Pixel formats of render textures: the exact graphics formats, the coarse render texture formats
// game code names, the device defaults, and how a texture is sampled.

#include <cstdint>

namespace engine {

enum class GraphicsFormat : std::uint8_t {
    None,
    R8G8B8A8_UNorm,
    R8G8B8A8_SRGB,
    B8G8R8A8_UNorm,
    B10G11R11_UFloatPack32,
    R16G16B16A16_SFloat,
    // A depth-only texture.
    Depth,
};

enum class RenderTextureFormat : std::uint8_t { ARGB32, Depth, ARGBHalf, RGB111110Float, Default, DefaultHDR };

enum class DefaultFormat : std::uint8_t { LDR, HDR };

enum class FormatUsage : std::uint8_t { Sample, Render, Blend };

enum class FilterMode : std::uint8_t { Point, Bilinear, Trilinear };

} // namespace engine
