#include "resources/NoltAssetTable.h"

#include "resources/NoltGameAsset.h"

namespace nolt {

NoltAssetTable::~NoltAssetTable() {
    for (auto& [name, slot] : byName) {
        slot.record->table = nullptr;
    }
}

const NoltAssetTable::Slot* NoltAssetTable::slotOf(const std::string& name) const {
    if (lastHit && lastHit->first == name) {
        return &lastHit->second;
    }
    const auto it = byName.find(name);
    if (it == byName.end()) {
        return nullptr;
    }
    lastHit = &*it;
    return &it->second;
}

NoltGameAsset* NoltAssetTable::Find(const std::string& name) const {
    const auto* slot = slotOf(name);
    return slot ? slot->record.get() : nullptr;
}

NoltAssetTable::Record NoltAssetTable::Get(const std::string& name) const {
    const auto* slot = slotOf(name);
    return slot ? slot->record : nullptr;
}

void NoltAssetTable::Reserve(std::size_t count) {
    // Only ever grown: a smaller reserve would rehash to fewer buckets.
    if (count > byName.bucket_count()) {
        byName.reserve(count);
    }
}

bool NoltAssetTable::Add(const std::string& name, Record record) {
    if (!record || record->table) {
        return false;
    }
    const auto [it, added] = byName.try_emplace(name, Slot{record, nextPosition});
    if (!added) {
        return false;
    }
    // The new position is the largest: at the end, without a search.
    byPosition.emplace_hint(byPosition.end(), nextPosition, &it->first);
    if (record->refNum() <= 0) {
        unreferenced.insert(unreferenced.end(), nextPosition);
    }
    record->table = this;
    record->tablePosition = nextPosition;
    lastHit = &*it;
    ++nextPosition;
    return true;
}

bool NoltAssetTable::Remove(const std::string& name) {
    const auto it = byName.find(name);
    if (it == byName.end()) {
        return false;
    }
    const std::uint64_t position = it->second.position;
    it->second.record->table = nullptr;
    byPosition.erase(position);
    unreferenced.erase(position);
    if (lastHit == &*it) {
        lastHit = nullptr;
    }
    byName.erase(it);
    return true;
}

std::optional<std::pair<std::uint64_t, std::string>> NoltAssetTable::Next(std::uint64_t from) const {
    const auto it = byPosition.lower_bound(from);
    if (it == byPosition.end()) {
        return std::nullopt;
    }
    return std::pair{it->first, *it->second};
}

std::optional<std::pair<std::uint64_t, std::string>> NoltAssetTable::NextUnreferenced(std::uint64_t from) const {
    const auto it = unreferenced.lower_bound(from);
    if (it == unreferenced.end()) {
        return std::nullopt;
    }
    return std::pair{*it, *byPosition.at(*it)};
}

void NoltAssetTable::setReferenced(std::uint64_t position, bool referenced) {
    if (referenced) {
        unreferenced.erase(position);
    } else {
        unreferenced.insert(position);
    }
}

} // namespace nolt
