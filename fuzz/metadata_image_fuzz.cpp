// Reads arbitrary bytes as a metadata image of a code module: an image that reads must be
// exactly what the writer makes of its name and metadata; anything else reads as nothing.
#include "engine/hotcode/MetadataImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    const auto header = engine::MetadataImage::Read(image);
    if (!header) {
        return 0;
    }
    if (header->metadataSize > size) {
        __builtin_trap();
    }
    const auto written = engine::MetadataImage::Write(header->name, image.last(header->metadataSize));
    if (!std::equal(written.begin(), written.end(), image.begin(), image.end())) {
        __builtin_trap();
    }
    return 0;
}
