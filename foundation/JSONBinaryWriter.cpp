/*
 * Appends numbers and strings to one byte string in call order. The bytes come from shifts and not
 * from memory, so the low byte goes first on any host.
 */
#include "foundation/JSONBinaryWriter.h"

#include "foundation/JSONException.h"

#include <bit>
#include <limits>

namespace nolt {
namespace {

template <class U> void appendLittleEndian(std::string& out, U bits) {
    char raw[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        raw[i] = static_cast<char>(bits >> (8 * i));
    }
    out.append(raw, sizeof(U));
}

} // namespace

void JSONBinaryWriter::WriteInt32(std::int32_t value) {
    appendLittleEndian(bytes, static_cast<std::uint32_t>(value));
}

void JSONBinaryWriter::WriteInt64(std::int64_t value) {
    appendLittleEndian(bytes, static_cast<std::uint64_t>(value));
}

void JSONBinaryWriter::WriteDouble(double value) {
    appendLittleEndian(bytes, std::bit_cast<std::uint64_t>(value));
}

// The size check runs first, so an oversized string throws before any byte is added. The length
// then goes out seven bits at a time, with the high bit set on all but its last byte: 300 becomes
// AC 02.
void JSONBinaryWriter::WriteString(std::string_view value) {
    WriteCount(value.size());
    std::size_t length = value.size();
    while (length >= 0x80) {
        bytes.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    bytes.push_back(static_cast<char>(length));
    bytes.append(value);
}

void JSONBinaryWriter::WriteCount(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw JSONException("Error serializing JSON. More than 2147483647 items or bytes");
    }
}

} // namespace nolt
