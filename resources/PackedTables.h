#pragma once
// The packed dependency and language tables (big-endian XBuffer items). Dependency table:
// int32 count; count x {string bundle name; int16 k; k strings}. Language table: int32 count;
// count strings (bundles with variants); with languages, int32 m and m strings. Every count is
// checked against the bytes that remain before anything is allocated; reads throw
// PackedTableError naming the table. Entries come back in stored order, duplicates included:
// what to keep is the reader's choice. Plain functions; any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nolt {

using DependencyList = std::vector<std::pair<std::string, std::vector<std::string>>>;

class PackedTables {
public:
    struct Languages {
        std::vector<std::string> bundles;
        std::vector<std::string> languages;
    };

    // The dependency items at offset, which moves past them; what names the data in errors.
    [[nodiscard]] static DependencyList ReadDependencies(std::span<const std::uint8_t> bytes, std::int32_t& offset,
                                                         std::string_view what);
    // Measure mode like XBuffer: a buffer too small only advances the offset.
    static void WriteDependencies(const DependencyList& list, std::span<std::uint8_t> buffer, std::int32_t& offset);
    // int32 count and count strings at offset.
    [[nodiscard]] static std::vector<std::string> ReadStrings(std::span<const std::uint8_t> bytes, std::int32_t& offset,
                                                              std::string_view what);
    static void WriteStrings(const std::vector<std::string>& list, std::span<std::uint8_t> buffer,
                             std::int32_t& offset);
    // A count read at offset that must fit minSize bytes per item in what remains.
    [[nodiscard]] static std::size_t ReadCount(std::span<const std::uint8_t> bytes, std::int32_t& offset,
                                               std::size_t minSize, std::string_view what);

    [[nodiscard]] static DependencyList ReadDependencyTable(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static std::vector<std::uint8_t> WriteDependencyTable(const DependencyList& list);
    [[nodiscard]] static Languages ReadLanguageTable(std::span<const std::uint8_t> bytes, bool withLanguages);
    [[nodiscard]] static std::vector<std::uint8_t> WriteLanguageTable(const Languages& table, bool withLanguages);
};

} // namespace nolt
