#pragma once
// The byte layout of a bundle. Self-delimiting, so bundles can lie back to back in one file
// and be opened at an offset without a length. Little-endian:
//   0   4  magic "NLAB"           4   4  version (1)
//   8   8  total length, header included
//   16  4  table length T         20  T  table: name of the bundle, asset count, per asset
//                                        {name, type name, payload offset, payload length}
//   20+T   payloads, their offsets counted from the bundle's first byte
// Strings are a uint32 byte count and UTF-8 bytes. ReadTable verifies every count and range
// against the total length before anything is used, and throws AssetBundleFormatError.

#include "engine/io/Stream.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AssetBundleFormat {
public:
    static constexpr std::array<std::uint8_t, 4> kMagic{'N', 'L', 'A', 'B'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 20;

    struct Entry {
        std::string name;
        std::string type;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    struct Table {
        std::string bundleName;
        std::uint64_t totalLength = 0;
        std::vector<Entry> entries;
    };
    struct StoredAsset {
        std::string name;
        std::string type;
        std::vector<std::uint8_t> payload;
    };

    // Reads the header and table at the stream's position; the stream ends after the table.
    [[nodiscard]] static Table ReadTable(Stream& stream);
    [[nodiscard]] static std::vector<std::uint8_t> Write(const std::string& bundleName,
                                                         std::span<const StoredAsset> assets);
    // The bytes start with the bundle magic.
    [[nodiscard]] static bool HasMagic(std::span<const std::uint8_t> bytes);
};

} // namespace engine
