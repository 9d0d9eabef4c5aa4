#pragma once
// The form of a metadata image for a compiled platform library, as the hot-update runtime reads
// it: the magic "NOLTMETA", a little-endian u16 byte count and the image's file name, a u32 byte
// count and the metadata itself. An image is valid only when these fill it exactly.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MetadataImage {
public:
    struct Header {
        std::string name;
        std::size_t metadataSize = 0;
    };

    [[nodiscard]] static std::vector<std::uint8_t> Write(std::string_view name, std::span<const std::uint8_t> metadata);
    // Nothing when the bytes are not a whole, valid image.
    [[nodiscard]] static std::optional<Header> Read(std::span<const std::uint8_t> image);

    static constexpr std::string_view kMagic = "NOLTMETA";
};

} // namespace engine
