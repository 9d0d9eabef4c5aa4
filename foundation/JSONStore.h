#pragma once
// What a parsed or loaded document shares among its containers: the bytes its texts may still
// point into, and the arena its container storage was built in. Every container node made from
// the document holds it, so it lives exactly as long as any part of the document.
// The arena hands out memory by bumping a pointer only while the document is being built; once
// sealed, later growth comes from the heap and is returned to it, so edits neither pile up in
// the arena nor need the document's thread.

#include <atomic>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

namespace nolt {

class JSONStore {
public:
    explicit JSONStore(std::string bytes = {});
    JSONStore(const JSONStore&) = delete;
    JSONStore& operator=(const JSONStore&) = delete;

    [[nodiscard]] const std::string& Bytes() const { return bytes; }
    [[nodiscard]] std::pmr::memory_resource* Arena() { return &buildArena; }
    // Ends the building: from now on the arena only frees what the heap gave.
    void Seal() { buildArena.Seal(); }

private:
    class BuildArena final : public std::pmr::memory_resource {
    public:
        void Seal() { sealed.store(true, std::memory_order_release); }

    private:
        void* do_allocate(std::size_t bytes, std::size_t alignment) override;
        void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
        [[nodiscard]] bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
            return this == &other;
        }
        [[nodiscard]] bool owns(const void* pointer) const;
        void* fromLastChunk(std::size_t bytes, std::size_t alignment);

        struct Chunk {
            std::unique_ptr<std::byte[]> memory;
            std::size_t size;
        };
        std::vector<Chunk> chunks;
        std::size_t used = 0;
        std::atomic<bool> sealed{false};
        // Set once the heap has given anything; until then every pointer freed is the arena's.
        std::atomic<bool> heapUsed{false};
    };

    const std::string bytes;
    BuildArena buildArena;
};

using JSONSource = std::shared_ptr<JSONStore>;

} // namespace nolt
