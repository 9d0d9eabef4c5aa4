/*
 * Reads and writes the packed dependency and language tables as counted lists, with a caller-held
 * offset that each step moves past what it consumed or produced. Readers compare a count with the
 * bytes that remain before reserving memory, and report running out of data as a PackedTableError
 * naming the table. Writers come in pairs with the readers and must keep the same item order.
 * Whole tables are written by running the same writer twice, once to measure and once to fill.
 */
#include "resources/PackedTables.h"

#include "foundation/XBuffer.h"
#include "foundation/XBufferOutOfIndexException.h"
#include "resources/PackedTableError.h"

#include <functional>
#include <limits>

namespace nolt {

namespace {
// Even an empty string takes two bytes for its length, so the remaining bytes divided by this
// bound how many strings can follow.
constexpr std::size_t kMinStringSize = 2;
// A bundle name and its dependency count.
constexpr std::size_t kMinDependencySize = kMinStringSize + 2;

// Wraps single reads, so a caller sees one error type that names the table instead of the buffer's
// own exception.
template <class Read> auto cutOffAs(std::string_view what, Read&& read) {
    try {
        return read();
    } catch (const XBufferOutOfIndexException&) {
        throw PackedTableError("the " + std::string(what) + " is cut off");
    }
}

// Writes with the XBuffer measure mode: measure, allocate, write.
std::vector<std::uint8_t> written(const std::function<void(std::span<std::uint8_t>, std::int32_t&)>& write) {
    // The callback runs twice and must produce the same items both times, since the second run
    // fills a buffer of exactly the size the first one measured. An exception in the measuring run
    // leaves before anything is allocated.
    std::int32_t length = 0;
    write({}, length);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    std::int32_t offset = 0;
    write(bytes, offset);
    return bytes;
}
} // namespace

// minSize is the fewest bytes one item can take and must not be 0, as it is the divisor. Dividing
// the remainder instead of multiplying the count avoids overflow: with 10 bytes left and a minSize
// of 4, a count of 2 passes and 3 is refused.
std::size_t PackedTables::ReadCount(std::span<const std::uint8_t> bytes, std::int32_t& offset, std::size_t minSize,
                                    std::string_view what) {
    const std::int32_t count = cutOffAs(what, [&] { return XBuffer::ReadInt(bytes, offset); });
    const std::size_t remaining = bytes.size() - static_cast<std::size_t>(offset);
    if (count < 0 || static_cast<std::size_t>(count) > remaining / minSize) {
        throw PackedTableError("the " + std::string(what) + " claims " + std::to_string(count) + " items in " +
                               std::to_string(remaining) + " bytes");
    }
    return static_cast<std::size_t>(count);
}

std::vector<std::string> PackedTables::ReadStrings(std::span<const std::uint8_t> bytes, std::int32_t& offset,
                                                   std::string_view what) {
    const std::size_t count = ReadCount(bytes, offset, kMinStringSize, what);
    std::vector<std::string> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The count check assumed empty strings, so longer ones can still run past the end here
        // and are then reported as cut off.
        list.push_back(cutOffAs(what, [&] { return XBuffer::ReadString(bytes, offset); }));
    }
    return list;
}

void PackedTables::WriteStrings(const std::vector<std::string>& list, std::span<std::uint8_t> buffer,
                                std::int32_t& offset) {
    XBuffer::WriteInt(static_cast<std::int32_t>(list.size()), buffer, offset);
    for (const auto& text : list) {
        XBuffer::WriteString(text, buffer, offset);
    }
}

// Entries keep the order of the table, and a name that occurs twice stays in the list twice.
DependencyList PackedTables::ReadDependencies(std::span<const std::uint8_t> bytes, std::int32_t& offset,
                                              std::string_view what) {
    const std::size_t count = ReadCount(bytes, offset, kMinDependencySize, what);
    DependencyList list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = cutOffAs(what, [&] { return XBuffer::ReadString(bytes, offset); });
        const std::int16_t k = cutOffAs(what, [&] { return XBuffer::ReadShort(bytes, offset); });
        const std::size_t remaining = bytes.size() - static_cast<std::size_t>(offset);
        // The inner count is a signed 16-bit value and gets its own check against what is left
        // now: 7 remaining bytes allow at most 3 dependencies.
        if (k < 0 || static_cast<std::size_t>(k) > remaining / kMinStringSize) {
            throw PackedTableError("the " + std::string(what) + " gives " + name + " " + std::to_string(k) +
                                   " dependencies in " + std::to_string(remaining) + " bytes");
        }
        std::vector<std::string> dependencies;
        dependencies.reserve(static_cast<std::size_t>(k));
        for (std::int16_t j = 0; j < k; ++j) {
            dependencies.push_back(cutOffAs(what, [&] { return XBuffer::ReadString(bytes, offset); }));
        }
        list.emplace_back(std::move(name), std::move(dependencies));
    }
    return list;
}

void PackedTables::WriteDependencies(const DependencyList& list, std::span<std::uint8_t> buffer, std::int32_t& offset) {
    XBuffer::WriteInt(static_cast<std::int32_t>(list.size()), buffer, offset);
    for (const auto& [name, dependencies] : list) {
        // The limit is 32767. One more would turn into -32768 in the cast below, a count that
        // ReadDependencies refuses.
        if (dependencies.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            throw PackedTableError("the bundle " + name + " has more dependencies than a table can hold");
        }
        XBuffer::WriteString(name, buffer, offset);
        XBuffer::WriteShort(static_cast<std::int16_t>(dependencies.size()), buffer, offset);
        for (const auto& dependency : dependencies) {
            XBuffer::WriteString(dependency, buffer, offset);
        }
    }
}

DependencyList PackedTables::ReadDependencyTable(std::span<const std::uint8_t> bytes) {
    std::int32_t offset = 0;
    return ReadDependencies(bytes, offset, "dependency table");
}

std::vector<std::uint8_t> PackedTables::WriteDependencyTable(const DependencyList& list) {
    return written(
        [&](std::span<std::uint8_t> buffer, std::int32_t& offset) { WriteDependencies(list, buffer, offset); });
}

PackedTables::Languages PackedTables::ReadLanguageTable(std::span<const std::uint8_t> bytes, bool withLanguages) {
    Languages table;
    std::int32_t offset = 0;
    table.bundles = ReadStrings(bytes, offset, "language table");
    // The table carries no mark for the second list, so the flag must match the one used for
    // writing. Without it a stored language list stays unread and languages is empty; with it, a
    // table that ends after the bundles is reported as cut off.
    if (withLanguages) {
        table.languages = ReadStrings(bytes, offset, "language table's language list");
    }
    return table;
}

std::vector<std::uint8_t> PackedTables::WriteLanguageTable(const Languages& table, bool withLanguages) {
    return written([&](std::span<std::uint8_t> buffer, std::int32_t& offset) {
        WriteStrings(table.bundles, buffer, offset);
        // When the flag is off, not even a zero count is written for the languages; an empty list
        // with the flag on still takes four bytes.
        if (withLanguages) {
            WriteStrings(table.languages, buffer, offset);
        }
    });
}

} // namespace nolt
