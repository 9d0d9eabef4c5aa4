/*
 * Writes payloads in the encoded form and checks that the decoding stream gives the same bytes
 * back for different key lengths, start offsets, read sizes and seeks. The helpers build a
 * repeatable payload and key, store them behind an optional run of junk bytes and read a stream
 * through to its end. The stored form starts with one byte for the key length, followed by the key
 * and the payload, and positions and lengths seen through the stream refer to the payload alone.
 */
#include "resources/EncryptFileStream.h"

#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "resources/EncryptFileWriter.h"
#include "resources/EncryptStreamError.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

class EncryptFileStreamTest : public nolt::test::FreshWorld {
protected:
    std::string path(const std::string& name) const { return (dataFolder() / name).string(); }

    // The stored form of plain behind `prefix` junk bytes, with a key of the given length.
    std::string writeStream(const Bytes& plain, std::size_t keyLength, std::size_t prefix = 0) {
        // Seeded from the arguments, so a given key length and prefix produce the same key on each
        // run and a failure can be repeated.
        std::mt19937 random(static_cast<unsigned>(keyLength * 7919 + prefix));
        Bytes key(keyLength);
        for (auto& k : key) {
            // The remainder is 0 to 253, so key bytes lie between 1 and 254, the same range the
            // writer's own keys are checked for.
            k = static_cast<std::uint8_t>(1 + random() % 254);
        }
        Bytes file(prefix, 0x5A);
        const auto stored = nolt::EncryptFileWriter::Encode(plain, key);
        file.insert(file.end(), stored.begin(), stored.end());
        // Key length and prefix make the name, such as "10-37.stream", so different combinations
        // do not overwrite each other. The same pair with another payload does.
        const auto name = path(std::to_string(keyLength) + "-" + std::to_string(prefix) + ".stream");
        engine::File::WriteAllBytes(name, file);
        return name;
    }

    // Counts up from 3 and wraps to 0 after 255. A shorter result is the beginning of a longer
    // one, which lets a test compare a partial read with plainBytes of the smaller size.
    static Bytes plainBytes(std::size_t size) {
        Bytes plain(size);
        std::iota(plain.begin(), plain.end(), std::uint8_t{3});
        return plain;
    }

    static Bytes readToEnd(engine::Stream& stream, std::size_t chunk) {
        Bytes all, buffer(chunk);
        // A read may return fewer bytes than the chunk, so only the first n are kept; a return of
        // 0 marks the end.
        while (const auto n = stream.Read(buffer)) {
            all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
        }
        return all;
    }
};

TEST_F(EncryptFileStreamTest, RoundTripsForEveryKeyLengthAndOffset) {
    const Bytes plain = plainBytes(1000);
    for (std::size_t keyLength = 10; keyLength <= 19; ++keyLength) {
        for (const std::size_t offset : {0u, 37u}) {
            nolt::EncryptFileStream stream(writeStream(plain, keyLength, offset), offset);
            EXPECT_EQ(stream.key().size(), keyLength);
            // For offset 37 and a key of 10 bytes the payload begins at 37 + 10 + 1 = 48.
            EXPECT_EQ(stream.innerOffset(), static_cast<std::int64_t>(offset + keyLength + 1));
            EXPECT_EQ(stream.Length(), 1000) << "the payload's length";
            // A chunk of 7 + keyLength always leaves 7 over when divided by the key length, so
            // successive reads begin at different places relative to the key.
            EXPECT_EQ(readToEnd(stream, 7 + keyLength), plain) << "key length " << keyLength << ", offset " << offset;
        }
    }
}

TEST_F(EncryptFileStreamTest, TheWriterDrawsKeysInItsRanges) {
    // Keys are drawn at random, so many are sampled to check that length and byte values stay
    // within their ranges.
    for (int i = 0; i < 50; ++i) {
        const auto key = nolt::EncryptFileWriter::NewKey();
        ASSERT_GE(key.size(), 10u);
        ASSERT_LE(key.size(), 19u);
        for (const auto k : key) {
            ASSERT_TRUE(k >= 1 && k <= 254);
        }
    }
    nolt::EncryptFileWriter::Write(path("w.9"), plainBytes(300));
    // The test never sees the key used here; the stream gets it from the header.
    nolt::EncryptFileStream stream(path("w.9"), 0);
    EXPECT_EQ(readToEnd(stream, 64), plainBytes(300));
}

TEST_F(EncryptFileStreamTest, ReadingAtABufferOffsetDecodesOnlyThere) {
    nolt::EncryptFileStream stream(writeStream(plainBytes(100), 13), 0);
    // The filler shows which bytes the read touched: 10 to 34 must hold payload, and the 10 before
    // and 5 after must stay as they were.
    Bytes buffer(40, 0xCC);
    ASSERT_EQ(stream.Read(buffer, 10, 25), 25u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 10), Bytes(10, 0xCC));
    EXPECT_EQ(Bytes(buffer.begin() + 10, buffer.begin() + 35), Bytes(plainBytes(25)));
    EXPECT_EQ(Bytes(buffer.begin() + 35, buffer.end()), Bytes(5, 0xCC));
    // 30 + 20 = 50 goes past the buffer's 40 bytes, and the request is refused instead of being
    // shortened.
    EXPECT_THROW((void)stream.Read(buffer, 30, 20), std::out_of_range);
}

TEST_F(EncryptFileStreamTest, SeeksFollowThePayloadPosition) {
    const Bytes plain = plainBytes(500);
    nolt::EncryptFileStream stream(writeStream(plain, 17, 5), 5);
    Bytes buffer(20);
    struct Case {
        std::int64_t offset;
        engine::SeekOrigin origin;
        std::int64_t expected;
    };
    // The cases run on one stream and depend on their order: the first ends at 123 + 20 = 143,
    // from where -23 leads to 120. The third counts back from the payload's length, 500 - 20 =
    // 480.
    for (const auto& c : {Case{123, engine::SeekOrigin::Begin, 123}, Case{-23, engine::SeekOrigin::Current, 120},
                          Case{-20, engine::SeekOrigin::End, 480}, Case{0, engine::SeekOrigin::Begin, 0}}) {
        const auto start = c.origin == engine::SeekOrigin::Current ? stream.Position() : 0;
        (void)start;
        ASSERT_EQ(stream.Seek(c.offset, c.origin), c.expected);
        ASSERT_EQ(stream.Read(buffer), 20u);
        EXPECT_EQ(buffer, Bytes(plain.begin() + c.expected, plain.begin() + c.expected + 20)) << c.expected;
        EXPECT_EQ(stream.Position(), c.expected + 20);
    }
    stream.SetPosition(499);
    // One byte is left of 500, so a request for 20 gives 1, and the next gives 0 without an error.
    EXPECT_EQ(stream.Read(buffer), 1u);
    EXPECT_EQ(stream.Read(buffer), 0u) << "at the end";
    EXPECT_FALSE(stream.CanWrite());
}

TEST_F(EncryptFileStreamTest, UnreadableHeadersAreRefused) {
    engine::File::WriteAllBytes(path("zero"), Bytes{0, 1, 2, 3});
    // The header announces a key of 12 bytes but only two follow. The same three-byte file also
    // serves below for an offset beyond the end, while the empty file lacks even the length byte.
    engine::File::WriteAllBytes(path("short"), Bytes{12, 1, 2});
    engine::File::WriteAllBytes(path("empty"), Bytes{});
    EXPECT_THROW(nolt::EncryptFileStream(path("zero"), 0), nolt::EncryptStreamError) << "a key length of 0";
    EXPECT_THROW(nolt::EncryptFileStream(path("short"), 0), nolt::EncryptStreamError);
    EXPECT_THROW(nolt::EncryptFileStream(path("empty"), 0), nolt::EncryptStreamError);
    EXPECT_THROW(nolt::EncryptFileStream(path("short"), 10), nolt::EncryptStreamError) << "an offset past the end";
    // A file that cannot be opened gives an IoError, which keeps it apart from a file that opens
    // but has an unusable header.
    EXPECT_THROW(nolt::EncryptFileStream(path("missing"), 0), engine::IoError);
}

} // namespace
