/*
 * Lends out buffers from one list that owns them, while a second list points at the idle ones. The
 * most recently released buffer is handed out first, and a new one is made only when none is idle.
 */
#include "engine/render/CommandBufferPool.h"

#include "engine/core/ResetSingleton.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {
struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> all;
    std::vector<CommandBuffer*> free;
};

Pool& pool() {
    return ResetSingleton<Pool>();
}
} // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    auto& p = pool();
    if (p.free.empty()) {
        // Growing the owning list moves the unique_ptrs, not the buffers, so pointers already
        // handed out stay valid.
        return p.all.emplace_back(std::make_unique<CommandBuffer>(name)).get();
    }
    CommandBuffer* buffer = p.free.back();
    p.free.pop_back();
    buffer->SetName(name);
    return buffer;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    auto& p = pool();
    const bool pooled =
        std::any_of(p.all.begin(), p.all.end(), [buffer](const auto& owned) { return owned.get() == buffer; });
    // A second release of the same buffer stops here; otherwise it would sit in the free list
    // twice and reach two callers. Null matches no owned buffer and is ignored too.
    if (!pooled || std::find(p.free.begin(), p.free.end(), buffer) != p.free.end()) {
        return;
    }
    buffer->Clear();
    p.free.push_back(buffer);
}

int CommandBufferPool::activeCount() {
    const auto& p = pool();
    return static_cast<int>(p.all.size() - p.free.size());
}

} // namespace engine
