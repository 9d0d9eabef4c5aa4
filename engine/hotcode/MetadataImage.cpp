#include "engine/hotcode/MetadataImage.h"

#include <stdexcept>

namespace engine {

namespace {
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint64_t getLittleEndian(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return value;
}
} // namespace

std::vector<std::uint8_t> MetadataImage::Write(std::string_view name, std::span<const std::uint8_t> metadata) {
    if (name.empty() || name.size() > 0xffff) {
        throw std::invalid_argument("metadata image name must have 1 to 65535 bytes");
    }
    if (metadata.size() > 0xffffffffu) {
        throw std::invalid_argument("metadata image too large");
    }
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    putLittleEndian(out, name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
    putLittleEndian(out, metadata.size(), 4);
    out.insert(out.end(), metadata.begin(), metadata.end());
    return out;
}

std::optional<MetadataImage::Header> MetadataImage::Read(std::span<const std::uint8_t> image) {
    std::size_t at = kMagic.size();
    if (image.size() < at + 2 || std::string_view(reinterpret_cast<const char*>(image.data()), at) != kMagic) {
        return std::nullopt;
    }
    const auto nameSize = static_cast<std::size_t>(getLittleEndian(image, at, 2));
    at += 2;
    if (nameSize == 0 || image.size() < at + nameSize + 4) {
        return std::nullopt;
    }
    Header header;
    header.name.assign(reinterpret_cast<const char*>(image.data() + at), nameSize);
    at += nameSize;
    header.metadataSize = static_cast<std::size_t>(getLittleEndian(image, at, 4));
    at += 4;
    if (image.size() - at != header.metadataSize) {
        return std::nullopt;
    }
    return header;
}

} // namespace engine
