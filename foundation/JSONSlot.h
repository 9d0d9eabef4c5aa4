#pragma once
// How containers keep their children: each child is a 16-byte slot holding a compact value
// (null, truth value, number, a short text in place, a longer text by pointer, or a nested
// container's items) until someone asks for it as a node; then it becomes a shared node in place
// and keeps that identity. Parsing, loading, printing and saving work on slots alone, so a
// document costs no node objects until it is read.
// Ownership: a container reached only through slots is as it was built: its items and texts lie
// in the document's store (JSONStore) or its source bytes, it holds no nodes and needs no
// teardown. Only a container node's own list (JSONList) owns anything: storage it grew on the
// heap, the nodes made from its items and the names that code gave its members.
// The types below are one unit: slots hold container items, which are slots and members.

#include "foundation/JSONKeyIndex.h"
#include "foundation/JSONNodePtr.h"
#include "foundation/JSONStore.h"
#include "foundation/JSONTextMode.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace nolt {

class JSONBinaryWriter;
struct JSONMember;

using JSONKeyIndexPtr = std::unique_ptr<JSONKeyIndex>;

// The layout below is little-endian, as on every platform the game ships on.
static_assert(std::endian::native == std::endian::little);

class JSONSlot {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Floating, ShortText, Text, Array, Object, Node };
    // Texts up to this many bytes are kept in the slot itself.
    static constexpr std::size_t kShortText = 14;

    JSONSlot() = default;

    [[nodiscard]] static JSONSlot Bool(bool value) { return scalar(Kind::Bool, std::int64_t{value ? 1 : 0}); }
    [[nodiscard]] static JSONSlot Integer(std::int64_t value) { return scalar(Kind::Integer, value); }
    [[nodiscard]] static JSONSlot Floating(double value) { return scalar(Kind::Floating, value); }
    // A text whose bytes outlive the slot (they lie in the document's store or source).
    [[nodiscard]] static JSONSlot Borrowed(std::string_view text) {
        JSONSlot slot;
        if (shortText(text, slot)) {
            return slot;
        }
        return pointer(Kind::Text, text.data(), text.size(), 0);
    }
    // A text copied into `store` unless it fits in the slot.
    [[nodiscard]] static JSONSlot Copied(std::string_view text, JSONStore& store) {
        JSONSlot slot;
        if (shortText(text, slot)) {
            return slot;
        }
        return pointer(Kind::Text, store.Copy(text), text.size(), 0);
    }
    // A text copied to the heap unless it fits in the slot; the holder releases it.
    [[nodiscard]] static JSONSlot Owned(std::string_view text);
    // Container items that lie in a document's store.
    [[nodiscard]] static JSONSlot Array(const JSONSlot* items, std::size_t count, bool isInline) {
        return pointer(Kind::Array, items, count, isInline ? kInline : 0);
    }
    [[nodiscard]] static JSONSlot Object(const JSONMember* members, std::size_t count, bool isInline) {
        return pointer(Kind::Object, members, count, isInline ? kInline : 0);
    }
    // Stores a node as it is; absent becomes the null node. The holder releases it.
    [[nodiscard]] static JSONSlot FromNode(JSONNodePtr node);

    [[nodiscard]] Kind GetKind() const { return static_cast<Kind>(high >> 56); }
    [[nodiscard]] bool IsText() const { return GetKind() == Kind::ShortText || GetKind() == Kind::Text; }
    [[nodiscard]] std::string_view Text() const {
        if (GetKind() == Kind::ShortText) {
            return {reinterpret_cast<const char*>(this), static_cast<std::size_t>((high >> 48) & 0xFF)};
        }
        return {load<const char*>(), Size()};
    }
    [[nodiscard]] bool AsBool() const { return load<std::int64_t>() != 0; }
    [[nodiscard]] std::int64_t AsInteger() const { return load<std::int64_t>(); }
    [[nodiscard]] double AsFloating() const { return load<double>(); }
    [[nodiscard]] std::span<const JSONSlot> Items() const { return {load<const JSONSlot*>(), Size()}; }
    [[nodiscard]] std::span<const JSONMember> Members() const;
    [[nodiscard]] bool IsInline() const { return (flags() & kInline) != 0; }

    // The child as a node, created in place on first use; `source` is what the containing
    // node's texts and items lie in, handed on to container nodes made here.
    JSONNodePtr& Node(const JSONSource& source);
    // The value as a node for a slot that no container holds; leaves the slot null.
    [[nodiscard]] JSONNodePtr TakeNode(const JSONSource& source);
    // The node if this child already is one, else null (no node is created).
    [[nodiscard]] const JSONNode* ExistingNode() const;
    // Gives back what the slot owns (a node, a heap text) and leaves null.
    void Release();

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    // The value as its own ToString() prints it.
    void WriteOwnForm(std::string& sb) const;
    // The value as its ToString(prefix) prints it.
    void WritePrefixForm(std::string& sb, std::string_view prefix) const;
    void Serialize(JSONBinaryWriter& writer) const;

private:
    // Bytes 0-7 hold the value or a pointer, 8-11 a length or count, 12 flags; a short text
    // fills bytes 0-13 and keeps its length in byte 14. Byte 15 is the kind.
    static constexpr std::uint8_t kInline = 1, kOwned = 2;

    template <class T> [[nodiscard]] static JSONSlot scalar(Kind kind, T value) {
        return fromWords(std::bit_cast<std::uint64_t>(value), kindWord(kind));
    }
    // Slots are built from two words in registers, never byte by byte in memory: a slot
    // written in pieces and read whole right after stalls the store buffer.
    [[nodiscard]] static JSONSlot fromWords(std::uint64_t low, std::uint64_t high) {
        JSONSlot slot;
        slot.low = low;
        slot.high = high;
        return slot;
    }
    [[nodiscard]] static std::uint64_t kindWord(Kind kind) {
        return std::uint64_t{static_cast<std::uint8_t>(kind)} << 56;
    }
    [[nodiscard]] static JSONSlot pointer(Kind kind, const void* data, std::size_t size, std::uint8_t flags) {
        if (size > UINT32_MAX) {
            tooLarge();
        }
        return fromWords(reinterpret_cast<std::uintptr_t>(data), size | std::uint64_t{flags} << 32 | kindWord(kind));
    }
    [[nodiscard]] static std::uint64_t load64(const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof(word));
        return word;
    }
    [[nodiscard]] static std::uint64_t load32(const char* at) {
        std::uint32_t word;
        std::memcpy(&word, at, sizeof(word));
        return word;
    }
    // Up to 14 bytes gathered with loads that stay inside the text (overlapping where needed).
    [[nodiscard]] static bool shortText(std::string_view text, JSONSlot& slot) {
        const std::size_t size = text.size();
        if (size > kShortText) {
            return false;
        }
        const char* at = text.data();
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        if (size >= 8) {
            low = load64(at);
            if (size > 8) {
                high = load64(at + size - 8) >> ((16 - size) * 8);
            }
        } else if (size >= 4) {
            low = load32(at) | load32(at + size - 4) << ((size - 4) * 8);
        } else if (size > 0) {
            const auto byteAt = [at](std::size_t k) {
                return std::uint64_t{static_cast<unsigned char>(at[k])} << (k * 8);
            };
            low = byteAt(0) | byteAt(size / 2) | byteAt(size - 1);
        }
        slot = fromWords(low, high | std::uint64_t{size} << 48 | kindWord(Kind::ShortText));
        return true;
    }
    [[noreturn]] static void tooLarge();

    template <class T> [[nodiscard]] T load() const { return std::bit_cast<T>(low); }
    [[nodiscard]] std::uint32_t Size() const { return static_cast<std::uint32_t>(high); }
    [[nodiscard]] std::uint8_t flags() const { return static_cast<std::uint8_t>(high >> 32); }
    [[nodiscard]] JSONNodePtr* box() const { return load<JSONNodePtr*>(); }

    // Byte 0 of the slot is the low byte of `low`; a short text reads as bytes 0-13.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

struct JSONMember {
    JSONSlot key;
    JSONSlot value;

    [[nodiscard]] std::string_view Name() const { return key.Text(); }
    void Release() {
        key.Release();
        value.Release();
    }
};

inline std::span<const JSONMember> JSONSlot::Members() const {
    return {load<const JSONMember*>(), Size()};
}

// The growable items of a container node. It starts over items in a document's store, which it
// does not free, and moves to the heap when it grows. It owns what its items own.
template <class T> class JSONList {
public:
    JSONList() = default;
    explicit JSONList(std::span<const T> items)
        : data(const_cast<T*>(items.data())), count(items.size()), capacity(items.size()) {}
    JSONList(JSONList&& other) noexcept { take(other); }
    JSONList& operator=(JSONList&& other) noexcept {
        if (this != &other) {
            clear();
            take(other);
        }
        return *this;
    }
    JSONList(const JSONList&) = delete;
    JSONList& operator=(const JSONList&) = delete;
    ~JSONList() { clear(); }

    [[nodiscard]] std::size_t size() const { return count; }
    [[nodiscard]] bool empty() const { return count == 0; }
    [[nodiscard]] T* begin() { return data; }
    [[nodiscard]] T* end() { return data + count; }
    [[nodiscard]] const T* begin() const { return data; }
    [[nodiscard]] const T* end() const { return data + count; }
    [[nodiscard]] T& operator[](std::size_t at) { return data[at]; }
    [[nodiscard]] const T& operator[](std::size_t at) const { return data[at]; }
    [[nodiscard]] T& back() { return data[count - 1]; }
    [[nodiscard]] std::span<const T> View() const { return {data, count}; }

    T& push_back(const T& item) {
        if (count == capacity) {
            grow();
        }
        data[count] = item;
        return data[count++];
    }
    // Releases the item and closes the gap.
    void erase(std::size_t at) {
        data[at].Release();
        std::memmove(static_cast<void*>(data + at), data + at + 1, (count - at - 1) * sizeof(T));
        --count;
    }

private:
    void grow() {
        const std::size_t larger = capacity < 4 ? 4 : capacity * 2;
        T* moved = std::allocator<T>().allocate(larger);
        if (count > 0) {
            std::memcpy(static_cast<void*>(moved), data, count * sizeof(T));
        }
        freeStorage();
        data = moved;
        capacity = larger;
        heap = true;
    }
    void freeStorage() {
        if (heap) {
            std::allocator<T>().deallocate(data, capacity);
        }
    }
    void clear() {
        for (std::size_t i = 0; i < count; ++i) {
            data[i].Release();
        }
        freeStorage();
        data = nullptr;
        count = capacity = 0;
        heap = false;
    }
    void take(JSONList& other) {
        data = std::exchange(other.data, nullptr);
        count = std::exchange(other.count, 0);
        capacity = std::exchange(other.capacity, 0);
        heap = std::exchange(other.heap, false);
    }

    T* data = nullptr;
    std::size_t count = 0;
    std::size_t capacity = 0;
    bool heap = false;
};

// Items of an array node, in order.
struct JSONArrayBody {
    JSONList<JSONSlot> m_List;
    bool isInline = false;

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    void Serialize(JSONBinaryWriter& writer) const;
};

// Members of an object node in insertion order. Lookups take the owner's name index, which
// they build once the object grows large and keep up to date.
struct JSONObjectBody {
    JSONList<JSONMember> m_Dict;
    bool isInline = false;

    // Position of the member, or -1.
    [[nodiscard]] std::int64_t Find(std::string_view name, JSONKeyIndexPtr& index) const {
        return FindIn(m_Dict.View(), name, index);
    }
    // Replaces the value of an existing member in place, or appends a new member.
    void Put(std::string_view name, JSONSlot value, JSONKeyIndexPtr& index);
    // Appends a member known not to be present.
    void Append(std::string_view name, JSONSlot value, JSONKeyIndexPtr& index);
    void Erase(std::size_t position, JSONKeyIndexPtr& index);

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    // The object's own text form: members joined by ", ", nested objects in this same form.
    void WriteObjectForm(std::string& sb) const;
    // The prefixed multi-line form of ToString(prefix).
    void WritePrefixForm(std::string& sb, std::string_view prefix) const;
    void Serialize(JSONBinaryWriter& writer) const;

    // Position of the member named `name` in `members`, or -1; large runs of members build
    // `index` on first use (the caller drops it whenever positions change).
    [[nodiscard]] static std::int64_t FindIn(std::span<const JSONMember> members, std::string_view name,
                                             JSONKeyIndexPtr& index);
    // A filter bit for a name: while a name's bit is not among the bits of the names added so
    // far, the name cannot be present and no search is needed.
    [[nodiscard]] static std::uint64_t NameBit(std::string_view name) {
        if (name.empty()) {
            return 1;
        }
        const auto first = static_cast<unsigned char>(name.front());
        const auto last = static_cast<unsigned char>(name.back());
        return std::uint64_t{1} << ((name.size() * 7 + first * 3 + last) & 63);
    }
};

} // namespace nolt
