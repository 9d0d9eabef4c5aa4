#pragma once
// Little-endian reads over a caller's bytes, for the engine's own file formats. Every read
// checks that its item lies wholly inside the bytes and throws TruncatedDataError otherwise,
// leaving the position where it was. Strings are a uint32 byte count and UTF-8 bytes.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : data(bytes) {}

    [[nodiscard]] std::uint8_t U8();
    [[nodiscard]] std::uint16_t U16();
    [[nodiscard]] std::uint32_t U32();
    [[nodiscard]] std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    [[nodiscard]] std::uint64_t U64();
    [[nodiscard]] float F32();
    [[nodiscard]] std::string String();
    // A view of the next count bytes.
    [[nodiscard]] std::span<const std::uint8_t> Bytes(std::size_t count);

    [[nodiscard]] std::size_t position() const { return pos; }
    [[nodiscard]] std::size_t remaining() const { return data.size() - pos; }

private:
    std::span<const std::uint8_t> take(std::size_t count);

    std::span<const std::uint8_t> data;
    std::size_t pos = 0;
};

} // namespace engine
