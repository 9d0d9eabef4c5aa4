#include "foundation/JSONStore.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>

namespace nolt {
namespace {

constexpr std::size_t kFirstChunk = 4096;
constexpr std::size_t kMaxChunk = std::size_t{16} << 20;

} // namespace

JSONStore::JSONStore(std::string bytes) : bytes(std::move(bytes)) {}

void* JSONStore::BuildArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (sealed.load(std::memory_order_acquire)) {
        heapUsed.store(true, std::memory_order_relaxed);
        return ::operator new(bytes, std::align_val_t(alignment));
    }
    if (void* pointer = fromLastChunk(bytes, alignment)) {
        return pointer;
    }
    // Chunks double, so a document of n bytes takes O(log n) of them.
    const std::size_t previous = chunks.empty() ? kFirstChunk / 2 : chunks.back().size;
    const std::size_t size = std::max(std::min(previous * 2, kMaxChunk), bytes + alignment);
    chunks.push_back(Chunk{std::make_unique_for_overwrite<std::byte[]>(size), size});
    used = 0;
    return fromLastChunk(bytes, alignment);
}

void* JSONStore::BuildArena::fromLastChunk(std::size_t bytes, std::size_t alignment) {
    if (chunks.empty()) {
        return nullptr;
    }
    const Chunk& chunk = chunks.back();
    const auto base = reinterpret_cast<std::uintptr_t>(chunk.memory.get());
    const std::uintptr_t start = (base + used + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    if (start - base + bytes > chunk.size) {
        return nullptr;
    }
    used = start - base + bytes;
    return chunk.memory.get() + (start - base);
}

void JSONStore::BuildArena::do_deallocate(void* pointer, std::size_t, std::size_t alignment) {
    // Arena memory goes with the store; only what the heap gave after sealing goes back.
    if (heapUsed.load(std::memory_order_relaxed) && !owns(pointer)) {
        ::operator delete(pointer, std::align_val_t(alignment));
    }
}

bool JSONStore::BuildArena::owns(const void* pointer) const {
    const std::less<const void*> before;
    return std::any_of(chunks.begin(), chunks.end(), [&](const Chunk& chunk) {
        const std::byte* begin = chunk.memory.get();
        return !before(pointer, begin) && before(pointer, begin + chunk.size);
    });
}

} // namespace nolt
