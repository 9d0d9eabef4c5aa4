/*
 * Builds the all-or-throw reads on top of the virtual Read, which may deliver less than asked:
 * ReadBytes grows its result in steps and has ReadExactly fill each one.
 */
#include "engine/io/Stream.h"

#include "engine/io/TruncatedDataError.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void Stream::ReadExactly(std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const std::size_t n = Read(buffer, filled, buffer.size() - filled);
        if (n == 0) {
            throw TruncatedDataError("data ends after " + std::to_string(filled) + " of " +
                                     std::to_string(buffer.size()) + " bytes");
        }
        filled += n;
    }
}

std::vector<std::uint8_t> Stream::ReadBytes(std::size_t count) {
    // Steps of 1 MiB: a count of 2.5 MiB grows the vector to 1, 2 and then 2.5 MiB, each step
    // filled before the next.
    constexpr std::size_t kStep = 1u << 20;
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + std::min(kStep, count - filled));
        ReadExactly(std::span(bytes).subspan(filled));
    }
    return bytes;
}

void Stream::checkRange(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) {
    // Compares by subtraction because offset + count could wrap around and seem to fit.
    if (offset > buffer.size() || count > buffer.size() - offset) {
        throw std::out_of_range("stream read of " + std::to_string(count) + " bytes at " + std::to_string(offset) +
                                " does not fit a buffer of " + std::to_string(buffer.size()));
    }
}

} // namespace engine
