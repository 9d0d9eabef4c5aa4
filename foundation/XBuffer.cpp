/*
 * Encodes and decodes numbers, byte arrays and text in big-endian order at an offset the caller
 * carries from one call to the next. Writers compute the end of the item, store it if it fits and
 * then move the offset in either case. Readers check the range first and move the offset last, so
 * a throw leaves it in place. Signed and floating-point values pass through unsigned integers of
 * the same width, and arrays and strings carry a length prefix. No state is held between calls.
 */
#include "foundation/XBuffer.h"

#include "foundation/XBufferOutOfIndexException.h"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace nolt {
namespace {

// A negative offset would form a pointer before the buffer, so it is refused even when a write is
// just measuring.
void checkOffset(std::int32_t offset) {
    if (offset < 0) {
        throw XBufferOutOfIndexException();
    }
}

// The offset after an item of `size` bytes; 64-bit so that offset + size cannot wrap.
std::int32_t endOf(std::int32_t offset, std::int64_t size) {
    checkOffset(offset);
    const std::int64_t end = static_cast<std::int64_t>(offset) + size;
    // The offset is a signed 32-bit value, so an end of 2147483647 is the last one it can hold.
    if (end > std::numeric_limits<std::int32_t>::max()) {
        throw XBufferOutOfIndexException();
    }
    return static_cast<std::int32_t>(end);
}

// The cast to unsigned relies on end being non-negative, which endOf ensures. An item ending
// exactly at the length fits.
bool fits(std::int32_t end, std::size_t length) {
    return static_cast<std::size_t>(end) <= length;
}

// Most significant byte first, whatever the machine's own order: for 0x01020304 the shifts are 24,
// 16, 8 and 0, storing 01 02 03 04. The caller has already checked the room.
template <class U> void storeBigEndian(U bits, std::uint8_t* out) {
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * (sizeof(U) - 1 - i)));
    }
}

template <class U> U loadBigEndian(const std::uint8_t* in) {
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        // Shifts earlier bytes up and adds the next below: 01 02 becomes 0x01, then 0x0102. The
        // cast brings the result back to U, since narrow types are widened to int by the shift.
        bits = static_cast<U>((bits << 8) | in[i]);
    }
    return bits;
}

// With a 6-byte buffer and offset 4, a 4-byte value stores nothing and the offset becomes 8;
// comparing the final offset with the buffer size shows whether everything fitted.
template <class U> void writeBits(U bits, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    const std::int32_t end = endOf(offset, sizeof(U));
    if (fits(end, buffer.size())) {
        storeBigEndian(bits, buffer.data() + offset);
    }
    offset = end;
}

// Validates that `size` bytes lie at the offset; returns the end without moving the offset.
std::int32_t readEnd(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int64_t size) {
    checkOffset(offset);
    const std::int64_t end = static_cast<std::int64_t>(offset) + size;
    // The size may come from a prefix in the data, so a negative one is refused here. A size of 0
    // is accepted, even at the very end of the buffer.
    if (size < 0 || end > static_cast<std::int64_t>(buffer.size())) {
        throw XBufferOutOfIndexException();
    }
    return static_cast<std::int32_t>(end);
}

template <class U> U readBits(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    const std::int32_t end = readEnd(buffer, offset, sizeof(U));
    const U bits = loadBigEndian<U>(buffer.data() + offset);
    // Moved after the check and the load, so a failed read can be retried from the same place.
    offset = end;
    return bits;
}

} // namespace

// The unsigned cast keeps the two's complement bits, so -2 is stored as FF FF FF FE and ReadInt
// turns it back.
void XBuffer::WriteInt(std::int32_t value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(static_cast<std::uint32_t>(value), buffer, offset);
}

void XBuffer::WriteShort(std::int16_t value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(static_cast<std::uint16_t>(value), buffer, offset);
}

void XBuffer::WriteLong(std::int64_t value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(static_cast<std::uint64_t>(value), buffer, offset);
}

// Copies the bit pattern without numeric conversion: 1.0f is stored as 3F 80 00 00.
void XBuffer::WriteFloat(float value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(std::bit_cast<std::uint32_t>(value), buffer, offset);
}

void XBuffer::WriteDouble(double value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(std::bit_cast<std::uint64_t>(value), buffer, offset);
}

void XBuffer::WriteByte(std::uint8_t value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(value, buffer, offset);
}

void XBuffer::WriteSByte(std::int8_t value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(static_cast<std::uint8_t>(value), buffer, offset);
}

void XBuffer::WriteBool(bool value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    writeBits(static_cast<std::uint8_t>(value ? 1 : 0), buffer, offset);
}

void XBuffer::WriteBytes(std::span<const std::uint8_t> value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    // Checked before the narrowing cast below, which would otherwise change the count.
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::overflow_error("XBuffer.WriteBytes: more than 2147483647 bytes");
    }
    const auto count = static_cast<std::int32_t>(value.size());
    // Prefix and payload are sized as one item, so a prefix is never stored without its bytes.
    // Three bytes at offset 0 need 7; a 6-byte buffer is left untouched and the offset still
    // becomes 7.
    const std::int32_t end = endOf(offset, std::int64_t{intSize} + count);
    if (fits(end, buffer.size())) {
        storeBigEndian(static_cast<std::uint32_t>(count), buffer.data() + offset);
        // An empty span may hold a null pointer, which memcpy does not accept even for a length of
        // 0.
        if (count > 0) {
            std::memcpy(buffer.data() + offset + intSize, value.data(), value.size());
        }
    }
    offset = end;
}

void XBuffer::WriteString(std::string_view value, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    // The limit counts bytes, not characters. One byte more, 32768, would turn into a negative
    // 16-bit count, which ReadString refuses.
    if (value.size() > static_cast<std::size_t>(maxStringBytes)) {
        throw std::overflow_error("XBuffer.WriteString: " + std::to_string(value.size()) +
                                  " UTF-8 bytes exceed the limit of 32767");
    }
    const auto count = static_cast<std::int16_t>(value.size());
    const std::int32_t end = endOf(offset, std::int64_t{shortSize} + count);
    if (fits(end, buffer.size())) {
        storeBigEndian(static_cast<std::uint16_t>(count), buffer.data() + offset);
        if (count > 0) {
            std::memcpy(buffer.data() + offset + shortSize, value.data(), value.size());
        }
    }
    offset = end;
}

std::int32_t XBuffer::ReadInt(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return static_cast<std::int32_t>(readBits<std::uint32_t>(buffer, offset));
}

std::int16_t XBuffer::ReadShort(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return static_cast<std::int16_t>(readBits<std::uint16_t>(buffer, offset));
}

std::int64_t XBuffer::ReadLong(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return static_cast<std::int64_t>(readBits<std::uint64_t>(buffer, offset));
}

float XBuffer::ReadFloat(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return std::bit_cast<float>(readBits<std::uint32_t>(buffer, offset));
}

double XBuffer::ReadDouble(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return std::bit_cast<double>(readBits<std::uint64_t>(buffer, offset));
}

std::uint8_t XBuffer::ReadByte(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return readBits<std::uint8_t>(buffer, offset);
}

std::int8_t XBuffer::ReadSByte(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return static_cast<std::int8_t>(readBits<std::uint8_t>(buffer, offset));
}

// Accepts any non-zero byte as true, though WriteBool stores just 0 or 1.
bool XBuffer::ReadBool(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    return readBits<std::uint8_t>(buffer, offset) != 0;
}

std::vector<std::uint8_t> XBuffer::ReadBytes(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    // The prefix is read through a copy, so if the payload turns out too short the caller's offset
    // still points at the prefix. For 00 00 00 02 AA BB at offset 0, `at` becomes 4, the end is 6
    // and two bytes are returned.
    std::int32_t at = offset;
    const std::int32_t count = ReadInt(buffer, at);
    // The count is checked against the bytes that remain before anything is allocated.
    const std::int32_t end = readEnd(buffer, at, count);
    std::vector<std::uint8_t> bytes(buffer.begin() + at, buffer.begin() + end);
    offset = end;
    return bytes;
}

std::string XBuffer::ReadString(std::span<const std::uint8_t> buffer, std::int32_t& offset) {
    std::int32_t at = offset;
    const std::int16_t count = ReadShort(buffer, at);
    const std::int32_t end = readEnd(buffer, at, count);
    // Built from an explicit length, so zero bytes inside the text are kept. The bytes are copied
    // as they are, without a check that they form valid UTF-8.
    std::string text(reinterpret_cast<const char*>(buffer.data()) + at, static_cast<std::size_t>(end - at));
    offset = end;
    return text;
}

} // namespace nolt
