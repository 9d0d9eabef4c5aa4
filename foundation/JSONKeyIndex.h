#pragma once
// Hash index over the member names of a large JSON object: open addressing over member
// positions, so the members themselves stay in one vector in insertion order. The owner
// rebuilds or drops it whenever positions shift; it never holds pointers into the members.

#include <cstdint>
#include <string_view>
#include <vector>

namespace nolt {

class JSONKeyIndex {
public:
    // Objects up to this size are searched linearly; an index pays off above it.
    static constexpr std::size_t kMinMembers = 16;

    [[nodiscard]] static std::uint32_t Hash(std::string_view key);

    // Rebuilds for `count` members; keyAt(i) gives member i's name.
    template <class KeyAt> void Rebuild(std::size_t count, const KeyAt& keyAt) {
        resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            insert(Hash(keyAt(i)), static_cast<std::uint32_t>(i));
        }
    }

    // Records that member `position` (the newest) has name `key`.
    template <class KeyAt> void Append(std::string_view key, std::size_t position, const KeyAt& keyAt) {
        if ((position + 1) * 2 > slots.size()) {
            Rebuild(position + 1, keyAt);
            return;
        }
        insert(Hash(key), static_cast<std::uint32_t>(position));
    }

    // The position of the member named `key`, or -1.
    template <class KeyAt> [[nodiscard]] std::int64_t Find(std::string_view key, const KeyAt& keyAt) const {
        if (slots.empty()) {
            return -1;
        }
        const std::uint32_t hash = Hash(key);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots[at];
            if (slot.position == kEmpty) {
                return -1;
            }
            if (slot.hash == hash && keyAt(slot.position) == key) {
                return slot.position;
            }
        }
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        std::uint32_t position = kEmpty;
        std::uint32_t hash = 0;
    };

    void resize(std::size_t count);
    void insert(std::uint32_t hash, std::uint32_t position);

    std::vector<Slot> slots;
};

} // namespace nolt
