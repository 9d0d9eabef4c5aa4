#include "engine/io/BinaryReader.h"

#include "engine/io/TruncatedDataError.h"

#include <bit>
#include <cstring>

namespace engine {

std::span<const std::uint8_t> BinaryReader::take(std::size_t count) {
    if (count > remaining()) {
        throw TruncatedDataError("data ends at byte " + std::to_string(data.size()) + " inside an item of " +
                                 std::to_string(count) + " bytes at " + std::to_string(pos));
    }
    const auto view = data.subspan(pos, count);
    pos += count;
    return view;
}

std::uint8_t BinaryReader::U8() {
    return take(1)[0];
}

std::uint16_t BinaryReader::U16() {
    const auto b = take(2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t BinaryReader::U32() {
    const auto b = take(4);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t BinaryReader::U64() {
    const auto b = take(8);
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = value << 8 | b[static_cast<std::size_t>(i)];
    }
    return value;
}

float BinaryReader::F32() {
    return std::bit_cast<float>(U32());
}

std::string BinaryReader::String() {
    const std::size_t start = pos;
    const std::uint32_t count = U32();
    if (count > remaining()) {
        pos = start;
        throw TruncatedDataError("a string of " + std::to_string(count) + " bytes at " + std::to_string(start) +
                                 " runs past the end of the data");
    }
    const auto bytes = take(count);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::span<const std::uint8_t> BinaryReader::Bytes(std::size_t count) {
    return take(count);
}

} // namespace engine
