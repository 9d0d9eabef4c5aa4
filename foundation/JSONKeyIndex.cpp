#include "foundation/JSONKeyIndex.h"

#include <algorithm>
#include <bit>

namespace nolt {

std::uint32_t JSONKeyIndex::Hash(std::string_view key) {
    // FNV-1a: short member names dominate, and it needs no setup.
    std::uint32_t hash = 2166136261u;
    for (const char c : key) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return hash;
}

void JSONKeyIndex::resize(std::size_t count) {
    // At most half full, so probes stay short and an empty slot always ends a search.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(count * 2, 32));
    slots.assign(size, Slot{});
}

void JSONKeyIndex::insert(std::uint32_t hash, std::uint32_t position) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    while (slots[at].position != kEmpty) {
        at = (at + 1) & mask;
    }
    slots[at] = Slot{position, hash};
}

} // namespace nolt
