#pragma once
// Big-endian codec over a caller's fixed byte array and a caller-held 32-bit offset. Writes
// that do not fit store nothing and still advance the offset (measure mode), so a record can
// be sized before it is allocated. Reads never change the array and throw
// XBufferOutOfIndexException, leaving the offset as it was, when the item is not wholly inside.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class XBuffer {
public:
    static constexpr int intSize = 4;
    static constexpr int shortSize = 2;
    static constexpr int longSize = 8;
    static constexpr int floatSize = 4;
    static constexpr int doubleSize = 8;
    static constexpr int byteSize = 1;
    static constexpr int sbyteSize = 1;
    static constexpr int boolSize = 1;
    // The string prefix is a signed 16-bit count.
    static constexpr int maxStringBytes = 32767;

    static void WriteInt(std::int32_t value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    static void WriteShort(std::int16_t value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    static void WriteLong(std::int64_t value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    static void WriteFloat(float value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    static void WriteDouble(double value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    static void WriteByte(std::uint8_t value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    static void WriteSByte(std::int8_t value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    static void WriteBool(bool value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    // An empty span stands for an absent array: count 0.
    static void WriteBytes(std::span<const std::uint8_t> value, std::span<std::uint8_t> buffer, std::int32_t& offset);
    // UTF-8 text; an empty view stands for an absent string. Throws std::overflow_error past
    // maxStringBytes, in measure mode too, so a measured record can always be written.
    static void WriteString(std::string_view value, std::span<std::uint8_t> buffer, std::int32_t& offset);

    [[nodiscard]] static std::int32_t ReadInt(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static std::int16_t ReadShort(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static std::int64_t ReadLong(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static float ReadFloat(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static double ReadDouble(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static std::uint8_t ReadByte(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static std::int8_t ReadSByte(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static bool ReadBool(std::span<const std::uint8_t> buffer, std::int32_t& offset);
    [[nodiscard]] static std::vector<std::uint8_t> ReadBytes(std::span<const std::uint8_t> buffer,
                                                             std::int32_t& offset);
    [[nodiscard]] static std::string ReadString(std::span<const std::uint8_t> buffer, std::int32_t& offset);
};

} // namespace nolt
