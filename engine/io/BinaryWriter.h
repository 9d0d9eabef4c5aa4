#pragma once
// Little-endian writes appended to a growing byte array, the counterpart of BinaryReader.
// Strings are a uint32 byte count and the UTF-8 bytes.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class BinaryWriter {
public:
    void U8(std::uint8_t value) { data.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void U64(std::uint64_t value);
    void F32(float value);
    void String(std::string_view value);
    void Bytes(std::span<const std::uint8_t> value);
    // Overwrites 8 bytes written earlier at that position.
    void PatchU64(std::size_t position, std::uint64_t value);

    [[nodiscard]] std::size_t size() const { return data.size(); }
    [[nodiscard]] std::vector<std::uint8_t> Take() { return std::move(data); }

private:
    std::vector<std::uint8_t> data;
};

} // namespace engine
