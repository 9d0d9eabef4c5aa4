#pragma once
// The resource manager's table of loaded-bundle records by resource name, in the order they
// were added. Records with a count of 0 or less are also indexed by that order, so collection
// walks only them, whatever the size of the table; a record tells its table when its count
// crosses between 0 and 1. A walk by position stays valid while records are added, removed or
// change count. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace nolt {

class NoltGameAsset;

class NoltAssetTable {
public:
    using Record = std::shared_ptr<NoltGameAsset>;

    NoltAssetTable() = default;
    NoltAssetTable(const NoltAssetTable&) = delete;
    NoltAssetTable& operator=(const NoltAssetTable&) = delete;
    ~NoltAssetTable();

    [[nodiscard]] NoltGameAsset* Find(const std::string& name) const;
    [[nodiscard]] Record Get(const std::string& name) const;
    [[nodiscard]] bool Contains(const std::string& name) const { return slotOf(name) != nullptr; }
    [[nodiscard]] std::size_t size() const { return byName.size(); }
    [[nodiscard]] bool empty() const { return byName.empty(); }

    // Room for this many names without regrowing: each regrowth walks every record so far.
    void Reserve(std::size_t count);

    // Adds the record at the end; false (and nothing added) when the name is already there.
    bool Add(const std::string& name, Record record);
    bool Remove(const std::string& name);

    // The next record at or after a position in table order: all of them, or only those with
    // a count of 0 or less. The position of the one after is the returned position + 1.
    [[nodiscard]] std::optional<std::pair<std::uint64_t, std::string>> Next(std::uint64_t from) const;
    [[nodiscard]] std::optional<std::pair<std::uint64_t, std::string>> NextUnreferenced(std::uint64_t from) const;

private:
    friend class NoltGameAsset;
    void setReferenced(std::uint64_t position, bool referenced);

    struct Slot {
        Record record;
        std::uint64_t position;
    };
    using Entry = std::pair<const std::string, Slot>;
    [[nodiscard]] const Slot* slotOf(const std::string& name) const;

    std::unordered_map<std::string, Slot> byName;
    // The entry found or added last: a load asks for one name several times in a row (request,
    // reference, object), and each hashed lookup in a large table costs cache misses.
    mutable const Entry* lastHit = nullptr;
    std::map<std::uint64_t, const std::string*> byPosition;
    std::set<std::uint64_t> unreferenced;
    std::uint64_t nextPosition = 0;
};

} // namespace nolt
