/*
 * Pins down the byte format and the bounds rules of XBuffer's static read and write functions.
 * Each call gets a byte array and an offset owned by the caller, and moves the offset on by the
 * encoded size. A write that does not fit still moves the offset, so one sequence of writes can
 * first measure a record over an empty span and then fill a buffer of that size. A read that does
 * not fit throws and leaves the offset where it was.
 */
#include "foundation/XBuffer.h"
#include "foundation/XBufferOutOfIndexException.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

using nolt::XBuffer;
using nolt::XBufferOutOfIndexException;
using Bytes = std::vector<std::uint8_t>;

TEST(XBuffer, WritesBigEndianAndAdvances) {
    Bytes buffer(4);
    std::int32_t offset = 0;
    XBuffer::WriteInt(1, buffer, offset);
    EXPECT_EQ(buffer, (Bytes{0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(offset, 4);

    // The size is the exact sum of the fields: 2 + 8 + 4 + 8 + 1 + 1 + 1 + 1 = 26.
    Bytes all(26);
    offset = 0;
    XBuffer::WriteShort(-2, all, offset);
    XBuffer::WriteLong(0x0102030405060708, all, offset);
    XBuffer::WriteFloat(1.0f, all, offset);
    XBuffer::WriteDouble(-2.0, all, offset);
    XBuffer::WriteSByte(-1, all, offset);
    XBuffer::WriteByte(0xAB, all, offset);
    XBuffer::WriteBool(true, all, offset);
    XBuffer::WriteBool(false, all, offset);
    EXPECT_EQ(offset, 26);
    // Signed values are two's complement and floats are IEEE 754 bits, high byte first: -2 is FF
    // FE, 1.0f is 3F 80 00 00, -2.0 is C0 followed by seven zeros.
    EXPECT_EQ(all, (Bytes{0xFF, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8,    0x3F, 0x80, 0,
                          0,    0xC0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xAB, 1,    0}));
}

TEST(XBuffer, WriteThatDoesNotFitOnlyAdvances) {
    // The 0x55 fill makes a partial write visible: three of the four bytes would have had room.
    Bytes buffer(3, 0x55);
    std::int32_t offset = 0;
    XBuffer::WriteInt(1, buffer, offset);
    EXPECT_EQ(buffer, Bytes(3, 0x55));
    EXPECT_EQ(offset, 4);

    Bytes empty;
    offset = 0;
    // 2 bytes of length prefix and 3 of text make 5, even with no room at all.
    XBuffer::WriteString("abc", empty, offset);
    EXPECT_EQ(offset, 5);

    Bytes large(8, 0);
    offset = 0;
    XBuffer::WriteString("abc", large, offset);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(Bytes(large.begin(), large.begin() + 5), (Bytes{0x00, 0x03, 'a', 'b', 'c'}));

    // A string whose prefix fits but whose bytes do not is a measure too.
    Bytes tight(4, 0x55);
    // 2 + 6 = 8 against 4 bytes of room. The fit is decided for prefix and text together, so not
    // even the prefix is written.
    offset = 0;
    XBuffer::WriteString("abcdef", tight, offset);
    EXPECT_EQ(offset, 8);
    EXPECT_EQ(tight, Bytes(4, 0x55));
}

TEST(XBuffer, MeasureGivesTheLengthOfTheRealWrite) {
    const Bytes payload{9, 8, 7};
    // The same lambda measures and writes, so the two passes cannot drift apart. Both passes
    // should come to 50 bytes, among them 8 for the string (2 + 6, as the accented letter takes
    // two bytes) and 7 for the payload (4 + 3).
    const auto writeRecord = [&](std::span<std::uint8_t> buffer, std::int32_t& offset) {
        XBuffer::WriteInt(42, buffer, offset);
        XBuffer::WriteString("h\xC3\xA9llo", buffer, offset);
        XBuffer::WriteBytes(payload, buffer, offset);
        XBuffer::WriteLong(-7, buffer, offset);
        XBuffer::WriteShort(3, buffer, offset);
        XBuffer::WriteFloat(0.5f, buffer, offset);
        XBuffer::WriteDouble(0.25, buffer, offset);
        XBuffer::WriteByte(1, buffer, offset);
        XBuffer::WriteSByte(-1, buffer, offset);
        XBuffer::WriteBool(true, buffer, offset);
        XBuffer::WriteString({}, buffer, offset);
        XBuffer::WriteBytes({}, buffer, offset);
    };
    std::int32_t measured = 0;
    writeRecord({}, measured);

    Bytes record(static_cast<std::size_t>(measured));
    std::int32_t written = 0;
    writeRecord(record, written);
    EXPECT_EQ(written, measured);

    // The format carries no type tags, so the reads must follow the order of the writes exactly; a
    // swapped pair would misread everything after it.
    std::int32_t at = 0;
    EXPECT_EQ(XBuffer::ReadInt(record, at), 42);
    EXPECT_EQ(XBuffer::ReadString(record, at), "h\xC3\xA9llo");
    EXPECT_EQ(XBuffer::ReadBytes(record, at), payload);
    EXPECT_EQ(XBuffer::ReadLong(record, at), -7);
    EXPECT_EQ(XBuffer::ReadShort(record, at), 3);
    EXPECT_EQ(XBuffer::ReadFloat(record, at), 0.5f);
    EXPECT_EQ(XBuffer::ReadDouble(record, at), 0.25);
    EXPECT_EQ(XBuffer::ReadByte(record, at), 1);
    EXPECT_EQ(XBuffer::ReadSByte(record, at), -1);
    EXPECT_TRUE(XBuffer::ReadBool(record, at));
    EXPECT_EQ(XBuffer::ReadString(record, at), "");
    EXPECT_TRUE(XBuffer::ReadBytes(record, at).empty());
    EXPECT_EQ(at, measured);
}

TEST(XBuffer, AbsentStringAndArrayWriteZeroCounts) {
    // Starting from 0x55 proves that the zeros are really written: a 2-byte count for the string
    // and a 4-byte count for the array.
    Bytes buffer(6, 0x55);
    std::int32_t offset = 0;
    XBuffer::WriteString({}, buffer, offset);
    XBuffer::WriteBytes({}, buffer, offset);
    EXPECT_EQ(offset, 6);
    EXPECT_EQ(buffer, Bytes(6, 0));
}

TEST(XBuffer, StringPrefixCountsUtf8Bytes) {
    Bytes buffer(4);
    std::int32_t offset = 0;
    // One character, but two bytes in UTF-8, so the prefix is 2 and not 1.
    XBuffer::WriteString("\xC3\xA9", buffer, offset);
    EXPECT_EQ(buffer, (Bytes{0x00, 0x02, 0xC3, 0xA9}));
}

TEST(XBuffer, ReadsAnyNonZeroByteAsTrueAndNeverChangesTheArray) {
    const Bytes bools{0x02, 0x00};
    std::int32_t offset = 0;
    EXPECT_TRUE(XBuffer::ReadBool(bools, offset));
    EXPECT_FALSE(XBuffer::ReadBool(bools, offset));

    // The bytes of pi as a float. Reading them twice through separate offsets would give two
    // different values if the first read reversed the bytes in place.
    const Bytes pi{0x40, 0x49, 0x0F, 0xDB};
    std::int32_t first = 0;
    std::int32_t second = 0;
    const float a = XBuffer::ReadFloat(pi, first);
    const float b = XBuffer::ReadFloat(pi, second);
    EXPECT_EQ(a, b);
    EXPECT_FLOAT_EQ(a, 3.14159274f);
    EXPECT_EQ(pi, (Bytes{0x40, 0x49, 0x0F, 0xDB}));
}

TEST(XBuffer, ReadsOutsideTheArrayFailAndKeepTheOffset) {
    const Bytes five(5, 0);
    struct Case {
        const char* what;
        Bytes data;
        std::int32_t offset;
        std::function<void(const Bytes&, std::int32_t&)> read;
    };
    // Each row fails for its own reason. An int at offset 2 of five bytes has only 3 left; FF FF
    // is a count of -1 and FF FF FF FE one of -2; 7F FF FF FF is the largest 32-bit count, which
    // added to an offset of 4 no longer fits in 32 bits.
    const std::vector<Case> cases = {
        {"int three bytes before the end", five, 2,
         [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadInt(d, o); }},
        {"long in four bytes", Bytes(4), 0, [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadLong(d, o); }},
        {"byte at the end", five, 5, [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadByte(d, o); }},
        {"negative offset", five, -1, [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadByte(d, o); }},
        {"string count past the end", Bytes{0x00, 0x05, 'a'}, 0,
         [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadString(d, o); }},
        {"negative string count", Bytes{0xFF, 0xFF, 'a'}, 0,
         [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadString(d, o); }},
        {"byte count past the end", Bytes{0x7F, 0xFF, 0xFF, 0xFF, 1}, 0,
         [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadBytes(d, o); }},
        {"negative byte count", Bytes{0xFF, 0xFF, 0xFF, 0xFE, 1, 2}, 0,
         [](const Bytes& d, std::int32_t& o) { (void)XBuffer::ReadBytes(d, o); }},
    };
    for (const Case& c : cases) {
        std::int32_t offset = c.offset;
        EXPECT_THROW(c.read(c.data, offset), XBufferOutOfIndexException) << c.what;
        // In the count rows the prefix itself is readable, so the offset must not stay behind it,
        // at 2 or 4, when the body fails.
        EXPECT_EQ(offset, c.offset) << c.what;
    }
}

TEST(XBuffer, RefusesBadOffsetsAndOverlongStrings) {
    Bytes buffer(8);
    // A negative offset is an error for writes too, unlike a buffer that is merely too short.
    std::int32_t negative = -1;
    EXPECT_THROW(XBuffer::WriteInt(1, buffer, negative), XBufferOutOfIndexException);
    EXPECT_EQ(buffer, Bytes(8, 0));

    // offset + length is computed in 64 bits: no wrap to a small or negative offset.
    std::int32_t nearLimit = std::numeric_limits<std::int32_t>::max() - 2;
    // 2147483645 + 4 lies beyond the 32-bit range, so the offset could not hold the advanced
    // value; the write throws instead of measuring.
    EXPECT_THROW(XBuffer::WriteInt(1, buffer, nearLimit), XBufferOutOfIndexException);
    EXPECT_EQ(nearLimit, std::numeric_limits<std::int32_t>::max() - 2);

    // 32767 is the largest length a signed 16-bit prefix can hold. One more character is refused
    // even when only measuring, and the offset stays at 0.
    const std::string longest(32767, 'x');
    std::int32_t offset = 0;
    XBuffer::WriteString(longest, {}, offset);
    EXPECT_EQ(offset, 2 + 32767);
    offset = 0;
    EXPECT_THROW(XBuffer::WriteString(longest + "x", {}, offset), std::overflow_error);
    EXPECT_EQ(offset, 0);
}
