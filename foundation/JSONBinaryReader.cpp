/*
 * Holds the less common paths of the reader: the end-of-data error and string lengths that do not
 * fit in one byte.
 */
#include "foundation/JSONBinaryReader.h"

#include "foundation/JSONException.h"

namespace nolt {

void JSONBinaryReader::throwEnd() const {
    throw JSONException("Error deserializing JSON. Unexpected end of data at byte " + std::to_string(position));
}

std::size_t JSONBinaryReader::readLongLength() {
    // At most five groups of 7 bits: an int32.
    std::uint64_t length = 0;
    // Low groups come first, and a set high bit means another follows: 0xAC 0x02 gives 44 + (2 <<
    // 7) = 300.
    for (int shift = 0;; shift += 7) {
        if (shift > 28) {
            throw JSONException("Error deserializing JSON. Bad string length");
        }
        const std::uint8_t group = ReadByte();
        length |= static_cast<std::uint64_t>(group & 0x7F) << shift;
        if ((group & 0x80) == 0) {
            break;
        }
    }
    // Five groups carry 35 bits, so the sum can still exceed an int32.
    if (length > 0x7FFFFFFFu) {
        throw JSONException("Error deserializing JSON. Bad string length");
    }
    need(static_cast<std::size_t>(length));
    return static_cast<std::size_t>(length);
}

} // namespace nolt
