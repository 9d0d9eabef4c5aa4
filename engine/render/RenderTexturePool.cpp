/*
 * Lends out temporary render textures by name id and takes them back for reuse. Get binds a free
 * texture that matches, or makes one; Release and ReleaseFrom only clear the binding, so the entry
 * stays in the list for a later Get. A name is bound to at most one entry at a time, which is what
 * lets lookups stop at the first match.
 */
#include "engine/render/RenderTexturePool.h"

#include "engine/core/ResetSingleton.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// A boundName below 0 marks the entry as free; level and bindOrder then still hold values from the
// last binding and mean nothing.
struct Entry {
    std::shared_ptr<RenderTexture> texture;
    int boundName = -1;
    int level = 0;
    std::uint64_t bindOrder = 0;
};

struct Pool {
    std::vector<Entry> entries;
    std::uint64_t binds = 0;

    // The pointer refers into the vector, so it must not be kept past a Get that adds an entry.
    Entry* bound(int nameId) {
        const auto it =
            std::find_if(entries.begin(), entries.end(), [nameId](const Entry& e) { return e.boundName == nameId; });
        return it == entries.end() ? nullptr : &*it;
    }
};

Pool& pool() {
    return ResetSingleton<Pool>();
}
} // namespace

const std::shared_ptr<RenderTexture>& RenderTexturePool::Get(int nameId, const RenderTextureDescriptor& desc,
                                                             FilterMode filter, int level) {
    auto& p = pool();
    if (Entry* previous = p.bound(nameId)) {
        // Freed before the search so that asking again for the same name, descriptor and filter
        // can return the very same texture.
        previous->boundName = -1;
    }
    auto it = std::find_if(p.entries.begin(), p.entries.end(), [&](const Entry& e) {
        return e.boundName < 0 && e.texture->descriptor() == desc && e.texture->filterMode == filter;
    });
    if (it == p.entries.end()) {
        auto texture = std::make_shared<RenderTexture>(desc, "TempBuffer " + std::to_string(p.entries.size() + 1));
        texture->filterMode = filter;
        texture->Create();
        p.entries.push_back({std::move(texture)});
        // push_back may move the entries and invalidate iterators, so the position is taken
        // afresh.
        it = std::prev(p.entries.end());
    }
    it->boundName = nameId;
    it->level = level;
    it->bindOrder = ++p.binds;
    return it->texture;
}

bool RenderTexturePool::Release(int nameId) {
    Entry* entry = pool().bound(nameId);
    if (!entry) {
        return false;
    }
    entry->boundName = -1;
    return true;
}

RenderTexture* RenderTexturePool::Bound(int nameId) {
    Entry* entry = pool().bound(nameId);
    return entry ? entry->texture.get() : nullptr;
}

std::vector<int> RenderTexturePool::ReleaseFrom(int level) {
    auto& p = pool();
    std::vector<Entry*> held;
    for (auto& entry : p.entries) {
        if (entry.boundName >= 0 && entry.level >= level) {
            held.push_back(&entry);
        }
    }
    // Entries lie in creation order, which reuse makes differ from binding order: if the first
    // entry was rebound as bind 3 and the second holds bind 2, the second's name comes first.
    std::sort(held.begin(), held.end(), [](const Entry* a, const Entry* b) { return a->bindOrder < b->bindOrder; });
    std::vector<int> names;
    for (Entry* entry : held) {
        names.push_back(entry->boundName);
        entry->boundName = -1;
    }
    return names;
}

int RenderTexturePool::boundCount() {
    const auto& entries = pool().entries;
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.boundName >= 0; }));
}

int RenderTexturePool::textureCount() {
    return static_cast<int>(pool().entries.size());
}

} // namespace engine
