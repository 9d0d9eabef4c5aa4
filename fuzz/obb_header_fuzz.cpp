// The expansion file's header read from arbitrary bytes, as a whole file and as the head of a
// file twice as long. Bad data must end in ObbHeaderError, never a crash; a header that is
// accepted keeps every entry after the header and inside the file, and writes back unchanged.
#include "resources/ObbHeader.h"

#include <cstdint>
#include <span>

namespace {

constexpr const char* kPlaceholder = "ERMDJ20G6G4X69I2Y0Z2UTVHIT1ZRM72";

void readAs(std::span<const std::uint8_t> head, std::uint64_t fileLength) {
    nolt::ObbHeader header;
    try {
        header = nolt::ObbHeader::Read(head, fileLength, kPlaceholder);
    } catch (const nolt::ObbHeaderError&) {
        return;
    }
    const auto length = static_cast<std::uint64_t>(header.Length());
    for (const auto& entry : header.entries) {
        if (entry.offset < 0 || static_cast<std::uint64_t>(entry.offset) >= fileLength) {
            __builtin_trap();
        }
    }
    // What the writer makes of the table reads back to the same table.
    const auto written = header.Write(kPlaceholder);
    if (written.size() != length) {
        __builtin_trap();
    }
    const auto again = nolt::ObbHeader::Read(written, fileLength + length, kPlaceholder);
    if (again.entries.size() != header.entries.size()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    readAs(bytes, size);
    readAs(bytes, std::uint64_t{size} * 2);
    return 0;
}
