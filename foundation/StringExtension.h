#pragma once
// String conversions for table cells and paths. A number is read from optional blanks, an
// optional sign and decimal digits, then optional blanks, and must fit its type; any other text
// reads as 0. Stateless; any thread.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace nolt {

class StringExtension {
public:
    [[nodiscard]] static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
    [[nodiscard]] static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
    // Every piece between separators, empty ones included; "" gives one 0.
    [[nodiscard]] static std::vector<int> SplitToIntArray(std::string_view str, char sep);
    // Rows at sep1, values at sep2: "1,2;3,4" with ';' and ',' gives {{1, 2}, {3, 4}}.
    [[nodiscard]] static std::vector<std::vector<int>> SplitTo2IntArray(std::string_view str, char sep1, char sep2);
    [[nodiscard]] static int IntValue(const char* str);
    [[nodiscard]] static int IntValue(std::string_view str);
    [[nodiscard]] static std::int64_t LongValue(const char* str);
    [[nodiscard]] static std::int64_t LongValue(std::string_view str);
    // Creates the folder (the file's folder when isFile) and every missing one above it;
    // throws engine::IoError when a folder cannot be made.
    static void CreateAsDirectory(const std::filesystem::path& path, bool isFile = false);
};

} // namespace nolt
