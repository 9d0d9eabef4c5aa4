/*
 * Packs named payloads into one block of bytes, and reads the front of such a block back from a
 * stream. ReadTable takes the fixed header, then the table whose length the header gives, and
 * checks each entry's range before keeping it; the payloads stay unread. Write must know the
 * table's size before it can give any payload an offset, so it measures first.
 */
#include "engine/assets/AssetBundleFormat.h"

#include "engine/assets/AssetBundleFormatError.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/TruncatedDataError.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Smallest table entry: two empty strings and two offsets.
constexpr std::uint64_t kMinEntrySize = 4 + 4 + 8 + 8;
constexpr std::size_t kSmallTable = 512;

[[noreturn]] void bad(const std::string& what) {
    throw AssetBundleFormatError("not a valid bundle: " + what);
}

// The order of the tests matters: once offset is known not to exceed total, the subtraction cannot
// wrap, while offset + length could. With payloads from 59 and a total of 62, offset 59 takes
// length 3 but not 4.
void checkEntry(const AssetBundleFormat::Entry& entry, std::uint64_t payloadStart, std::uint64_t total) {
    if (entry.offset < payloadStart || entry.offset > total || entry.length > total - entry.offset) {
        bad("asset '" + entry.name + "' lies outside the bundle");
    }
}
} // namespace

bool AssetBundleFormat::HasMagic(std::span<const std::uint8_t> bytes) {
    // The size is tested first so that std::equal does not read past a short input.
    return bytes.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
}

AssetBundleFormat::Table AssetBundleFormat::ReadTable(Stream& stream) {
    std::array<std::uint8_t, kHeaderSize> header{};
    try {
        stream.ReadExactly(header);
    } catch (const TruncatedDataError& error) {
        bad(std::string("the header is cut off (") + error.what() + ")");
    }
    if (!HasMagic(header)) {
        bad("the magic is missing");
    }
    BinaryReader head(std::span<const std::uint8_t>(header).subspan(kMagic.size()));
    if (const auto version = head.U32(); version != kVersion) {
        bad("version " + std::to_string(version) + " is not " + std::to_string(kVersion));
    }
    Table table;
    table.totalLength = head.U64();
    const std::uint64_t tableLength = head.U32();
    // This also guarantees checkEntry a payload start that is not beyond the total.
    if (table.totalLength < kHeaderSize + tableLength) {
        bad("the total length " + std::to_string(table.totalLength) + " is shorter than the header and table");
    }

    try {
        // The table of a bundle of a few assets fits on the stack; a larger one is read in steps.
        std::array<std::uint8_t, kSmallTable> small;
        // Declared outside the branch because bytes still points into it afterwards.
        std::vector<std::uint8_t> large;
        std::span<const std::uint8_t> bytes;
        if (tableLength <= small.size()) {
            const auto view = std::span(small).first(static_cast<std::size_t>(tableLength));
            stream.ReadExactly(view);
            bytes = view;
        } else {
            large = stream.ReadBytes(static_cast<std::size_t>(tableLength));
            bytes = large;
        }
        BinaryReader reader(bytes);
        table.bundleName = reader.String();
        const std::uint64_t count = reader.U32();
        // Checked before reserve, so a damaged count cannot ask for huge memory: 100 bytes left
        // allow at most 4 entries.
        if (count > reader.remaining() / kMinEntrySize) {
            bad("the table claims " + std::to_string(count) + " assets in " + std::to_string(tableLength) + " bytes");
        }
        table.entries.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            // Braces make the four reads run left to right, in stored order; function arguments
            // would not promise that.
            Entry entry{reader.String(), reader.String(), reader.U64(), reader.U64()};
            checkEntry(entry, kHeaderSize + tableLength, table.totalLength);
            table.entries.push_back(std::move(entry));
        }
    } catch (const TruncatedDataError& error) {
        bad(std::string("the table is cut off (") + error.what() + ")");
    }
    return table;
}

std::vector<std::uint8_t> AssetBundleFormat::Write(const std::string& bundleName, std::span<const StoredAsset> assets) {
    BinaryWriter table;
    table.String(bundleName);
    table.U32(static_cast<std::uint32_t>(assets.size()));
    // Measured up front because offsets count from the bundle's first byte. For bundle "ui" with
    // one Font "a" of 3 bytes, the table is 10 + 29 = 39 bytes, the payload starts at 59 and the
    // total is 62.
    std::uint64_t tableLength = table.size();
    for (const auto& asset : assets) {
        tableLength += 4 + asset.name.size() + 4 + asset.type.size() + 16;
    }
    // The header keeps this length in 32 bits. An asset count beyond 32 bits ends here too, as
    // each entry adds at least 24 bytes.
    if (tableLength > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("the asset table of bundle '" + bundleName + "' is too large");
    }

    std::uint64_t offset = kHeaderSize + tableLength;
    for (const auto& asset : assets) {
        table.String(asset.name);
        table.String(asset.type);
        table.U64(offset);
        table.U64(asset.payload.size());
        offset += asset.payload.size();
    }

    BinaryWriter out;
    out.Bytes(kMagic);
    out.U32(kVersion);
    // The loop has moved offset past the last payload, so it is now the total length.
    out.U64(offset);
    out.U32(static_cast<std::uint32_t>(tableLength));
    out.Bytes(table.Take());
    for (const auto& asset : assets) {
        out.Bytes(asset.payload);
    }
    return out.Take();
}

} // namespace engine
