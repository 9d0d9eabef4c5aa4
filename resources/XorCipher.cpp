#include "resources/XorCipher.h"

#include <algorithm>
#include <stdexcept>

namespace nolt {

namespace {
// Repeats of the key per block: large enough that the per-block overhead vanishes, small
// enough to stay in the first-level cache for the usual 10 to 19 key bytes.
constexpr std::size_t kRepeats = 256;

void xorInto(std::uint8_t* __restrict data, const std::uint8_t* __restrict key, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        data[i] ^= key[i];
}
} // namespace

XorCipher::XorCipher(std::span<const std::uint8_t> key) : keyLength(key.size()), blockLength(key.size() * kRepeats) {
    if (key.empty())
        throw std::invalid_argument("an XOR key needs at least one byte");
    unrolled.reserve(blockLength + keyLength);
    for (std::size_t i = 0; i < kRepeats + 1; ++i)
        unrolled.insert(unrolled.end(), key.begin(), key.end());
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

} // namespace nolt
