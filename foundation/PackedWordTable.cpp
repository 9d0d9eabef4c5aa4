#include "foundation/PackedWordTable.h"

#include "foundation/XBuffer.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace nolt {

namespace {

// Each column takes at least its type byte and the 2-byte length of its name.
constexpr std::int32_t kColumnHeaderBytes = 1 + XBuffer::shortSize;

std::vector<std::uint8_t> readColumnTypes(std::span<const std::uint8_t> data, std::int32_t& offset) {
    const std::int32_t count = XBuffer::ReadInt(data, offset);
    const auto left = static_cast<std::int64_t>(data.size()) - offset;
    if (count < 0 || static_cast<std::int64_t>(count) * kColumnHeaderBytes > left) {
        throw std::runtime_error("word table column count " + std::to_string(count) + " does not fit its " +
                                 std::to_string(left) + " bytes");
    }
    std::vector<std::uint8_t> types;
    types.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        types.push_back(XBuffer::ReadByte(data, offset));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        (void)XBuffer::ReadString(data, offset);
    }
    return types;
}

// Reads one value of the type; a string's text is returned, other values only move the offset.
std::string readValue(std::uint8_t type, std::span<const std::uint8_t> data, std::int32_t& offset) {
    switch (type) {
    case PackedWordTable::Int:
    case PackedWordTable::OtherInt:
        (void)XBuffer::ReadInt(data, offset);
        return {};
    case PackedWordTable::Long:
        (void)XBuffer::ReadLong(data, offset);
        return {};
    case PackedWordTable::String:
        return XBuffer::ReadString(data, offset);
    default:
        return {};
    }
}

} // namespace

void PackedWordTable::ReadWords(std::span<const std::uint8_t> data, std::int32_t wordColumn,
                                const std::function<void(std::string_view)>& onWord) {
    std::int32_t offset = 0;
    const std::vector<std::uint8_t> types = readColumnTypes(data, offset);
    if (wordColumn < 0 || static_cast<std::size_t>(wordColumn) >= types.size()) {
        throw std::runtime_error("word column " + std::to_string(wordColumn) + " is outside a table of " +
                                 std::to_string(types.size()) + " columns");
    }
    // Rows are read only for a string column, so every row moves on by at least its length.
    if (types[static_cast<std::size_t>(wordColumn)] != String) {
        return;
    }
    while (static_cast<std::size_t>(offset) < data.size()) {
        std::string word;
        for (std::size_t column = 0; column < types.size(); ++column) {
            std::string value = readValue(types[column], data, offset);
            if (column == static_cast<std::size_t>(wordColumn)) {
                word = std::move(value);
            }
        }
        if (!word.empty()) {
            onWord(word);
        }
    }
}

} // namespace nolt
