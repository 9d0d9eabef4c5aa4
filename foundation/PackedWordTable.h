#pragma once
// Reads the words of one column of a packed configuration table in XBuffer's encoding: a column
// count, one type byte per column, the column names, then rows to the end of the data. Throws
// XBufferOutOfIndexException for a table cut short and std::runtime_error for a column count
// or word column that does not fit; the words handed over before an error stay handed over.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace nolt {

class PackedWordTable {
public:
    // Column types: 0 and 3 a 4-byte value, 1 an 8-byte value, 2 a string; any other type
    // occupies no bytes.
    enum ColumnType : std::uint8_t { Int = 0, Long = 1, String = 2, OtherInt = 3 };

    // Calls onWord with every non-empty word of the column, in row order. A word column whose
    // type is not String yields no words.
    static void ReadWords(std::span<const std::uint8_t> data, std::int32_t wordColumn,
                          const std::function<void(std::string_view)>& onWord);
};

} // namespace nolt
