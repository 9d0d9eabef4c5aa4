#include "resources/XorCipher.h"

#include <algorithm>
#include <stdexcept>

namespace nolt {

namespace {
// Repeats of the key per block: large enough that the per-block overhead vanishes, small
// enough to stay in the first-level cache for the usual 10 to 19 key bytes.
constexpr std::size_t kRepeats = 256;

// The same loops built twice, for AVX2 and for the baseline, picked once at run time. (A
// resolver run by the dynamic loader, as target_clones makes, would run before sanitizers
// are set up.)
bool hasAvx2() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

__attribute__((target("avx2"))) void xorIntoAvx2(std::uint8_t* __restrict data, const std::uint8_t* __restrict key,
                                                 std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        data[i] ^= key[i];
    }
}

void xorIntoBaseline(std::uint8_t* __restrict data, const std::uint8_t* __restrict key, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        data[i] ^= key[i];
    }
}

__attribute__((target("avx2"))) void xorCopyAvx2(std::uint8_t* __restrict target, const std::uint8_t* __restrict source,
                                                 const std::uint8_t* __restrict key, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = source[i] ^ key[i];
    }
}

void xorCopyBaseline(std::uint8_t* __restrict target, const std::uint8_t* __restrict source,
                     const std::uint8_t* __restrict key, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = source[i] ^ key[i];
    }
}

void xorInto(std::uint8_t* data, const std::uint8_t* key, std::size_t count) {
    if (hasAvx2()) {
        xorIntoAvx2(data, key, count);
    } else {
        xorIntoBaseline(data, key, count);
    }
}

void xorCopy(std::uint8_t* target, const std::uint8_t* source, const std::uint8_t* key, std::size_t count) {
    if (hasAvx2()) {
        xorCopyAvx2(target, source, key, count);
    } else {
        xorCopyBaseline(target, source, key, count);
    }
}
} // namespace

XorCipher::XorCipher(std::span<const std::uint8_t> key) : keyLength(key.size()), blockLength(key.size() * kRepeats) {
    if (key.empty()) {
        throw std::invalid_argument("an XOR key needs at least one byte");
    }
    unrolled.reserve(blockLength + keyLength);
    for (std::size_t i = 0; i < kRepeats + 1; ++i) {
        unrolled.insert(unrolled.end(), key.begin(), key.end());
    }
}

void XorCipher::Apply(std::span<std::uint8_t> data, std::uint64_t position) const {
    const std::size_t phase = static_cast<std::size_t>(position % keyLength);
    const std::uint8_t* key = unrolled.data() + phase;
    std::size_t done = 0;
    while (done < data.size()) {
        const std::size_t count = std::min(blockLength, data.size() - done);
        xorInto(data.data() + done, key, count);
        done += count;
    }
}

void XorCipher::ApplyFrom(std::span<const std::uint8_t> source, std::span<std::uint8_t> target,
                          std::uint64_t position) const {
    if (target.size() < source.size()) {
        throw std::invalid_argument("the XOR target is smaller than its source");
    }
    const std::uint8_t* key = unrolled.data() + static_cast<std::size_t>(position % keyLength);
    std::size_t done = 0;
    while (done < source.size()) {
        const std::size_t count = std::min(blockLength, source.size() - done);
        xorCopy(target.data() + done, source.data() + done, key, count);
        done += count;
    }
}

} // namespace nolt
