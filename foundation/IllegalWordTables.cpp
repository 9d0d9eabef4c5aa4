/*
 * Screens each possible word start with per-unit tables and hashed prefixes, so the word set is
 * asked only about likely candidates of two units or more. AddWord has to update every table along
 * with the set, because Detect leaves a start as soon as one of them rules it out. Both build
 * prefix hashes from the same seed and helpers, so their indexes agree.
 */
#include "foundation/IllegalWordTables.h"

#include <algorithm>

namespace nolt {

namespace {

constexpr std::uint64_t kPrefixSeed = 0xCBF29CE484222325u;

char16_t lowerAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

// The local static is built once, even when several threads arrive together, and has a bit for
// every char16_t value.
const std::bitset<65536>& skipBits() {
    static const std::bitset<65536> bits = [] {
        std::bitset<65536> marked;
        for (const char16_t unit : IllegalWordTables::SkipList) {
            marked.set(unit);
        }
        return marked;
    }();
    return bits;
}

} // namespace

bool IllegalWordTables::IsSkipped(char16_t unit) {
    return skipBits().test(unit);
}

std::uint64_t IllegalWordTables::extendPrefix(std::uint64_t hash, char16_t unit) {
    return (hash ^ unit) * 0x100000001B3u;
}

// Keeps the top 21 bits of the product, which fits the size of prefixes. Different prefixes can
// share an index, so a clear bit rules a candidate out while a set bit proves nothing.
std::size_t IllegalWordTables::prefixIndex(std::uint64_t hash) {
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15u) >> (64 - kPrefixBitsLog2));
}

// For "abc" this sets fastCheck bits 0, 1 and 2 for a, b and c, sets fastLength bit 2 for a, and
// marks the prefixes "ab" and "abc".
bool IllegalWordTables::AddWord(std::u16string_view word) {
    if (word.empty()) {
        return false;
    }
    std::u16string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    for (std::size_t j = 0; j < lower.size(); ++j) {
        fastCheck[lower[j]] |= static_cast<std::uint8_t>(1u << std::min(j, kLastPositionBit));
    }
    const char16_t first = lower.front();
    const auto length = static_cast<std::uint8_t>(std::min(lower.size(), kLengthCap));
    fastLength[first] |= static_cast<std::uint8_t>(1u << (length - 1));
    startCache[first] = std::max(startCache[first], length);
    endCache.set(lower.back());
    std::uint64_t prefix = extendPrefix(kPrefixSeed, first);
    for (std::size_t j = 1; j < lower.size(); ++j) {
        prefix = extendPrefix(prefix, lower[j]);
        prefixes.set(prefixIndex(prefix));
    }
    return wordsSet.insert(std::move(lower)).second;
}

bool IllegalWordTables::Detect(std::u16string_view text, bool returnWhenFindFirst, FindResult& findResult) const {
    if (text.empty() || wordsSet.empty()) {
        return false;
    }
    const std::bitset<65536>& skip = skipBits();
    // The candidate leaves out the skipped units, so it cannot always be a view of the text.
    thread_local std::u16string candidate;
    const std::size_t last = text.size() - 1;
    std::size_t p = (fastCheck[text[0]] & 1) != 0 ? 0 : 1;
    for (; p < text.size(); ++p) {
        while ((fastCheck[text[p]] & 1) == 0 && p < last) {
            ++p;
        }
        const char16_t c = text[p];
        const std::size_t key = p;
        if (startCache[c] != 0 && (fastLength[c] & 1) != 0) {
            findResult.insert_or_assign(key, 1);
            if (returnWhenFindFirst) {
                return true;
            }
        }
        candidate.assign(1, c);
        std::uint64_t prefix = extendPrefix(kPrefixSeed, c);
        std::size_t skipped = 0;
        for (std::size_t i = 1; p + i < text.size(); ++i) {
            const char16_t x = text[p + i];
            if (skip.test(x)) {
                ++skipped;
                continue;
            }
            // The index inside the word: in "a b" the b has i = 2 but position 1, so finding "ab"
            // records a span of 3.
            const std::size_t position = i - skipped;
            if ((fastCheck[x] >> std::min(position, kLastPositionBit)) == 0) {
                break;
            }
            prefix = extendPrefix(prefix, x);
            if (!prefixes.test(prefixIndex(prefix))) {
                break;
            }
            candidate.push_back(x);
            if ((fastLength[c] >> std::min(position - 1, kLastPositionBit)) != 0 && endCache.test(x)) {
                if (!wordsSet.contains(std::u16string_view(candidate))) {
                    continue;
                }
                // Replaces a one-unit find already stored for this start.
                findResult.insert_or_assign(key, i + 1);
                if (returnWhenFindFirst) {
                    return true;
                }
                // Together with the loop's own ++p this resumes right after the found word, so
                // finds never overlap.
                p += i;
                break;
            }
            if (position > startCache[c]) {
                break;
            }
        }
    }
    return false;
}

} // namespace nolt
