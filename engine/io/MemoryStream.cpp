/*
 * Serves reads by copying from the owned vector at a position that Read advances and Seek moves
 * through SetPosition, where negative values are refused.
 */
#include "engine/io/MemoryStream.h"

#include "engine/io/IoError.h"
#include "engine/io/NotSupportedError.h"

#include <algorithm>
#include <cstring>

namespace engine {

void MemoryStream::SetPosition(std::int64_t value) {
    if (value < 0) {
        throw IoError("cannot move before the start of a memory stream");
    }
    position = value;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position : Length();
    SetPosition(base + offset);
    return position;
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) {
    checkRange(buffer, offset, count);
    // Must precede the subtraction: with 10 bytes and position 12, the difference of -2 would turn
    // into a huge unsigned count.
    if (position >= Length()) {
        return 0;
    }
    // With 10 bytes, position 8 and count 5, this copies 2; the next call answers 0.
    const auto n = std::min(count, static_cast<std::size_t>(Length() - position));
    std::memcpy(buffer.data() + offset, data.data() + position, n);
    position += static_cast<std::int64_t>(n);
    return n;
}

void MemoryStream::Write(std::span<const std::uint8_t>) {
    throw NotSupportedError("the memory stream is read-only");
}

void MemoryStream::SetLength(std::int64_t) {
    throw NotSupportedError("the memory stream is read-only");
}

} // namespace engine
