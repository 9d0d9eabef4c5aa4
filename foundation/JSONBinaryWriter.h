#pragma once
// Collects the binary storage form: little-endian integers and IEEE floats, strings as a
// 7-bit variable-length count of UTF-8 bytes followed by the bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace nolt {

class JSONBinaryWriter {
public:
    void WriteByte(std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);
    // A container's count; throws JSONException above the int32 range.
    void WriteCount(std::size_t count);

    [[nodiscard]] const std::string& Bytes() const { return bytes; }
    [[nodiscard]] std::string TakeBytes() { return std::move(bytes); }

private:
    std::string bytes;
};

} // namespace nolt
