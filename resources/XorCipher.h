#pragma once
// The key-prefixed XOR of the encrypted bundle streams: the byte at payload position p is
// XORed with key[p mod N]. Apply works in place on any run of payload bytes, given the
// position of its first byte, over a key block unrolled ahead of time so that the loop runs
// on whole vector registers (AVX2 where the processor has it). A key must have at least one byte
// (std::invalid_argument). Immutable.

#include <cstdint>
#include <span>
#include <vector>

namespace nolt {

class XorCipher {
public:
    explicit XorCipher(std::span<const std::uint8_t> key);

    void Apply(std::span<std::uint8_t> data, std::uint64_t position) const;
    // Writes source XOR key into target (of at least source's size) in one pass.
    void ApplyFrom(std::span<const std::uint8_t> source, std::span<std::uint8_t> target, std::uint64_t position) const;
    [[nodiscard]] std::span<const std::uint8_t> key() const { return std::span(unrolled).first(keyLength); }

private:
    std::size_t keyLength;
    // The key repeated: blockLength bytes (a multiple of the key length) plus one key more, so
    // a block can start at any key phase.
    std::size_t blockLength;
    std::vector<std::uint8_t> unrolled;
};

} // namespace nolt
