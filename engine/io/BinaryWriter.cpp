#include "engine/io/BinaryWriter.h"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace engine {

void BinaryWriter::U16(std::uint16_t value) {
    data.push_back(static_cast<std::uint8_t>(value));
    data.push_back(static_cast<std::uint8_t>(value >> 8));
}

void BinaryWriter::U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void BinaryWriter::U64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void BinaryWriter::F32(float value) {
    U32(std::bit_cast<std::uint32_t>(value));
}

void BinaryWriter::String(std::string_view value) {
    if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a string of " + std::to_string(value.size()) + " bytes is too long to store");
    }
    U32(static_cast<std::uint32_t>(value.size()));
    Bytes(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}

void BinaryWriter::Bytes(std::span<const std::uint8_t> value) {
    if (value.empty()) {
        return;
    }
    const std::size_t start = data.size();
    data.resize(start + value.size());
    std::memcpy(data.data() + start, value.data(), value.size());
}

void BinaryWriter::PatchU64(std::size_t position, std::uint64_t value) {
    if (position + 8 > data.size()) {
        throw std::out_of_range("patch outside the written data");
    }
    for (int i = 0; i < 8; ++i) {
        data[position + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace engine
