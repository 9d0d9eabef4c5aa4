#pragma once
// A texture as bundles carry it: a size in pixels and the packed pixel bytes. The recording
// backend never samples it, so the bytes are kept as they were packed. Immutable.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture2D final : public Asset {
public:
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
        : assetName(std::move(name)), pixelWidth(width), pixelHeight(height), data(std::move(pixels)) {}

    [[nodiscard]] const std::string& name() const override { return assetName; }
    [[nodiscard]] int width() const { return pixelWidth; }
    [[nodiscard]] int height() const { return pixelHeight; }
    [[nodiscard]] std::span<const std::uint8_t> pixels() const { return data; }

private:
    std::string assetName;
    int pixelWidth;
    int pixelHeight;
    std::vector<std::uint8_t> data;
};

} // namespace engine
