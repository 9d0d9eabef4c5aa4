#pragma once
// What a parsed or loaded document shares among its containers: the bytes its texts may still
// point into, and the arena its items and texts were built in. Every container node made from
// the document holds it, so it lives exactly as long as any part of the document.
// The arena only hands out memory, by bumping a pointer, while the document is being built on
// one thread; all of it goes back with the store. Later edits take their memory from the heap.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nolt {

class JSONStore {
public:
    explicit JSONStore(std::string bytes = {});
    JSONStore(const JSONStore&) = delete;
    JSONStore& operator=(const JSONStore&) = delete;

    [[nodiscard]] const std::string& Bytes() const { return bytes; }

    // Room for `count` values of a trivially copyable T, uninitialised.
    template <class T> [[nodiscard]] T* Allocate(std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
    }
    // A copy of `text` in the arena.
    [[nodiscard]] const char* Copy(std::string_view text) {
        char* copy = Allocate<char>(text.size());
        if (!text.empty()) {
            std::memcpy(copy, text.data(), text.size());
        }
        return copy;
    }

private:
    void* allocate(std::size_t size, std::size_t alignment) {
        const auto at = (reinterpret_cast<std::uintptr_t>(cursor) + alignment - 1) & ~(alignment - 1);
        if (cursor != nullptr && at + size <= reinterpret_cast<std::uintptr_t>(limit)) {
            cursor = reinterpret_cast<std::byte*>(at + size);
            return reinterpret_cast<std::byte*>(at);
        }
        return allocateSlow(size);
    }
    void* allocateSlow(std::size_t size);

    const std::string bytes;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;
    std::byte* limit = nullptr;
    std::size_t nextChunk;
};

using JSONSource = std::shared_ptr<JSONStore>;

} // namespace nolt
