#pragma once
// Reads the binary storage form from a byte view. Every read checks the bytes that remain and
// throws JSONException instead of reading past the end; lengths are checked before any copy.
// A reader over a shared source lets the loaded document borrow its texts from those bytes.

#include "foundation/JSONStore.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace nolt {

class JSONBinaryReader {
public:
    explicit JSONBinaryReader(std::span<const std::uint8_t> data) : data(data) {}
    explicit JSONBinaryReader(std::string_view data)
        : data(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()) {}
    explicit JSONBinaryReader(JSONSource source) : JSONBinaryReader(std::string_view(source->Bytes())) {
        this->source = std::move(source);
    }

    // The shared bytes this reader reads, if it was made over a source.
    [[nodiscard]] const JSONSource& Source() const { return source; }

    [[nodiscard]] std::uint8_t ReadByte() {
        need(1);
        return data[position++];
    }
    [[nodiscard]] std::int32_t ReadInt32() { return static_cast<std::int32_t>(readLittleEndian<std::uint32_t>()); }
    [[nodiscard]] std::int64_t ReadInt64() { return static_cast<std::int64_t>(readLittleEndian<std::uint64_t>()); }
    [[nodiscard]] float ReadSingle() { return std::bit_cast<float>(readLittleEndian<std::uint32_t>()); }
    [[nodiscard]] double ReadDouble() { return std::bit_cast<double>(readLittleEndian<std::uint64_t>()); }
    [[nodiscard]] std::string ReadString() { return std::string(ReadStringView()); }
    // The bytes of a string in place, valid while the data is.
    [[nodiscard]] std::string_view ReadStringView() {
        const std::size_t length = ReadLength();
        const std::string_view text(reinterpret_cast<const char*>(data.data()) + position, length);
        position += length;
        return text;
    }
    // A 7-bit encoded length, checked against the bytes that remain.
    [[nodiscard]] std::size_t ReadLength() {
        if (position < data.size() && data[position] < 0x80) {
            const std::size_t length = data[position++];
            need(length);
            return length;
        }
        return readLongLength();
    }

    [[nodiscard]] std::size_t Remaining() const { return data.size() - position; }
    [[nodiscard]] std::size_t Position() const { return position; }

private:
    void need(std::size_t count) const {
        if (count > Remaining()) {
            throwEnd();
        }
    }
    [[noreturn]] void throwEnd() const;
    std::size_t readLongLength();

    template <class U> U readLittleEndian() {
        need(sizeof(U));
        U bits;
        std::memcpy(&bits, data.data() + position, sizeof(U));
        position += sizeof(U);
        if constexpr (std::endian::native == std::endian::big) {
            bits = byteSwap(bits);
        }
        return bits;
    }
    template <class U> static U byteSwap(U bits) {
        U swapped = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            swapped = static_cast<U>((swapped << 8) | ((bits >> (8 * i)) & 0xFF));
        }
        return swapped;
    }

    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    JSONSource source;
};

} // namespace nolt
