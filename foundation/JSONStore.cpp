#include "foundation/JSONStore.h"

#include <algorithm>

namespace nolt {
namespace {

// Chunks double up to a size the heap still serves without mapping pages afresh each time.
constexpr std::size_t kFirstChunk = 2048;
constexpr std::size_t kMaxChunk = 64 * 1024;

} // namespace

JSONStore::JSONStore(std::string bytes) : bytes(std::move(bytes)), nextChunk(kFirstChunk) {}

void* JSONStore::allocateSlow(std::size_t size) {
    // Large blocks get a chunk of their own, so the current chunk's rest is not wasted.
    if (size > nextChunk / 4) {
        nextChunk = std::min(nextChunk * 2, kMaxChunk);
        chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(std::max<std::size_t>(size, 1)));
        return chunks.back().get();
    }
    chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(nextChunk));
    cursor = chunks.back().get();
    limit = cursor + nextChunk;
    nextChunk = std::min(nextChunk * 2, kMaxChunk);
    std::byte* block = cursor;
    cursor += size;
    return block;
}

} // namespace nolt
