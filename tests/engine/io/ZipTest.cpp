#include "engine/io/Zip.h"
#include "engine/io/ZipError.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using engine::Zip;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string errorOf(std::span<const std::uint8_t> archive, std::string_view password, std::size_t cap) {
    try {
        (void)Zip::ReadFirstEntry(archive, password, cap);
    } catch (const engine::ZipError& error) {
        return error.what();
    }
    return "no error";
}

// Where the first entry's local header keeps its uncompressed size.
constexpr std::size_t kLocalSizeOffset = 22;
// Where a central directory record keeps it.
constexpr std::size_t kCentralSizeOffset = 24;

TEST(Zip, ReadsTheFirstEntryOfAnAesArchive) {
    const Bytes content = bytesOf("return { answer = 42 }");
    const Bytes archive = Zip::CreateSingleEntry("main.lua", content, "4711");
    EXPECT_EQ(Zip::ReadFirstEntry(archive, "4711"), content);
    EXPECT_EQ(std::search(archive.begin(), archive.end(), content.begin(), content.end()), archive.end())
        << "the entry is stored encrypted";
    EXPECT_EQ(Zip::ReadFirstEntry(Zip::CreateSingleEntry("empty", {}, "4711"), "4711"), Bytes{});
}

TEST(Zip, BadArchivesAreClearErrorsThatNeverShowThePassword) {
    const Bytes content(5000, 'x');
    const Bytes archive = Zip::CreateSingleEntry("big", content, "4711");
    EXPECT_NE(errorOf(archive, "9999", 1 << 20).find("Wrong password"), std::string::npos);
    EXPECT_NE(errorOf(archive, "", 1 << 20).find("password"), std::string::npos);
    EXPECT_NE(errorOf(bytesOf("not a zip at all, just text"), "4711", 1 << 20).find("not a readable archive"),
              std::string::npos);
    EXPECT_NE(errorOf({}, "4711", 1 << 20).find("no entry"), std::string::npos);
    EXPECT_NE(errorOf(archive, "4711", 4999).find("larger than allowed"), std::string::npos)
        << "the cap is checked before the declared size is allocated";
    for (const std::string_view password : {"9999", "4711"}) {
        EXPECT_EQ(errorOf(archive, password, 10).find("4711"), std::string::npos);
    }
}

TEST(Zip, DamagedOrLyingEntriesFail) {
    const Bytes content = bytesOf("some content that fills a few blocks of the stream, some content, some content");
    const Bytes archive = Zip::CreateSingleEntry("e", content, "");

    Bytes flipped = archive;
    flipped[30 + 1 + 5] ^= 0x55; // inside the stored data, after the header and the one-byte name
    EXPECT_NE(errorOf(flipped, "", 1 << 20).find("cannot read the entry"), std::string::npos);

    // Claim a larger size in both headers: the entry's data then ends early.
    Bytes grown = archive;
    const auto patchSize = [](Bytes& bytes, std::size_t at, std::uint32_t size) {
        std::memcpy(bytes.data() + at, &size, sizeof size); // little-endian on the machines we run on
    };
    const auto central = static_cast<std::size_t>(
        std::search(grown.begin(), grown.end(), std::begin("PK\1\2"), std::end("PK\1\2") - 1) - grown.begin());
    patchSize(grown, kLocalSizeOffset, static_cast<std::uint32_t>(content.size() + 100));
    patchSize(grown, central + kCentralSizeOffset, static_cast<std::uint32_t>(content.size() + 100));
    EXPECT_NE(errorOf(grown, "", 1 << 20).find("shorter than its declared size"), std::string::npos);

    Bytes shrunk = archive;
    patchSize(shrunk, kLocalSizeOffset, static_cast<std::uint32_t>(content.size() - 10));
    patchSize(shrunk, central + kCentralSizeOffset, static_cast<std::uint32_t>(content.size() - 10));
    EXPECT_NE(errorOf(shrunk, "", 1 << 20).find("longer than its declared size"), std::string::npos);
}

} // namespace

namespace {

TEST(Zip, EntriesAreWrittenInOrderAndFoundByName) {
    const std::vector<Zip::EntryData> entries{{"module", bytesOf("code")}, {"signature", bytesOf("sig")}};
    const Bytes archive = Zip::Create(entries, "4711");
    EXPECT_EQ(Zip::ReadFirstEntry(archive, "4711"), bytesOf("code")) << "readers of the first entry are unaffected";
    EXPECT_EQ(Zip::ReadEntry(archive, "signature", "4711"), bytesOf("sig"));
    EXPECT_EQ(Zip::ReadEntry(archive, "missing", "4711"), std::nullopt);
    EXPECT_THROW((void)Zip::ReadEntry(archive, "signature", "4711", 2), engine::ZipError)
        << "the cap holds by name too";

    // The central directory's encryption method of the second entry set to one no reader knows.
    Bytes unknown = archive;
    const std::string name = "signature";
    const auto central = std::search(unknown.begin(), unknown.end(), name.begin(), name.end(),
                                     [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
    std::size_t last = 0;
    for (auto it = central; it != unknown.end();
         it = std::search(it + 1, unknown.end(), name.begin(), name.end(),
                          [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
        last = static_cast<std::size_t>(it - unknown.begin());
    }
    // The AES extra field follows the name: id, size, version, vendor, strength, method.
    unknown[last + name.size() + 8] = 0x09;
    EXPECT_THROW((void)Zip::ReadEntry(unknown, "signature", "4711"), engine::ZipError);
}

} // namespace
