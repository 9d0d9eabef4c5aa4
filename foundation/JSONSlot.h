#pragma once
// How containers keep their children. A child stays a compact value (null, truth value, number,
// text, or a nested container body) until someone asks for it as a node; then it becomes a
// shared node in place and keeps that identity. Parsing, loading, printing and saving work on
// the compact values, so a document costs no node objects until it is read. A loaded document's
// texts may stay views into its source bytes; every container node made from such a body holds
// that source, and a text leaves a container only as an owned copy.
// The types below are one unit: a slot holds container bodies, which hold slots and members.

#include "foundation/JSONKey.h"
#include "foundation/JSONKeyIndex.h"
#include "foundation/JSONNodePtr.h"
#include "foundation/JSONTextMode.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nolt {

class JSONBinaryWriter;
class JSONSlot;
struct JSONMember;

using JSONKeyIndexPtr = std::unique_ptr<JSONKeyIndex>;

// Items of an array, in order; storage from the document's arena, or the heap.
struct JSONArrayBody {
    std::pmr::vector<JSONSlot> m_List;
    bool isInline = false;

    JSONArrayBody() = default;
    explicit JSONArrayBody(std::pmr::memory_resource* arena);
    JSONArrayBody(JSONArrayBody&&) noexcept = default;
    JSONArrayBody& operator=(JSONArrayBody&&) noexcept = default;

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    void Serialize(JSONBinaryWriter& writer) const;
};

// Members of an object in insertion order; storage from the document's arena, or the heap.
// Lookups take the owner's name index, which they build once the object grows large and keep
// up to date; the owner (a node or a builder) keeps it beside the body.
struct JSONObjectBody {
    std::pmr::vector<JSONMember> m_Dict;
    bool isInline = false;

    JSONObjectBody();
    explicit JSONObjectBody(std::pmr::memory_resource* arena);
    JSONObjectBody(JSONObjectBody&&) noexcept;
    JSONObjectBody& operator=(JSONObjectBody&&) noexcept;
    ~JSONObjectBody();

    // Position of the member, or -1.
    [[nodiscard]] std::int64_t Find(std::string_view name, JSONKeyIndexPtr& index) const;
    // Replaces the value of an existing member in place, or appends a new member.
    JSONSlot& Put(std::string name, JSONSlot value, JSONKeyIndexPtr& index);
    // Appends a member known not to be present.
    JSONSlot& Append(std::string name, JSONSlot value, JSONKeyIndexPtr& index);
    // The slot to fill for member `name`: an existing member's, emptied, or a new member's.
    // `seen` is the caller's filter of names added so far (see NameBit); while a name's bit is
    // not in it the name cannot be present and no search is needed.
    JSONSlot& Emplace(JSONKey&& name, std::uint64_t& seen, JSONKeyIndexPtr& index);
    // As Emplace, storing a value of type T made from `args` right in the member.
    template <class T, class... Args>
    void EmplaceValue(JSONKey&& name, std::uint64_t& seen, JSONKeyIndexPtr& index, std::in_place_type_t<T> type,
                      Args&&... args);
    // A new member known not to be present.
    JSONSlot& EmplaceNew(JSONKey&& name, JSONKeyIndexPtr& index);
    [[nodiscard]] static std::uint64_t NameBit(std::string_view name);
    void Erase(std::size_t position, JSONKeyIndexPtr& index);

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    // The object's own text form: members joined by ", ", nested objects in this same form.
    void WriteObjectForm(std::string& sb) const;
    // The prefixed multi-line form of ToString(prefix).
    void WritePrefixForm(std::string& sb, std::string_view prefix) const;
    void Serialize(JSONBinaryWriter& writer) const;

private:
    void indexAppended(JSONKeyIndexPtr& index) const {
        if (index) {
            indexNewest(*index);
        }
    }
    void indexNewest(JSONKeyIndex& index) const;
};

class JSONSlot {
public:
    // std::string_view: a text borrowed from the document's source.
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::string_view,
                                 JSONArrayBody, JSONObjectBody, JSONNodePtr>;

    JSONSlot() = default;
    explicit JSONSlot(Storage value) : storage(std::move(value)) {}
    template <class T, class... Args>
    explicit JSONSlot(std::in_place_type_t<T> type, Args&&... args) : storage(type, std::forward<Args>(args)...) {}
    // Stores a node as it is; absent becomes the null node.
    static JSONSlot FromNode(JSONNodePtr node);

    // The child as a node, created in place on first use; `source` is what the containing
    // node's views point into, handed on to container nodes made here.
    JSONNodePtr& Node(const JSONSource& source);
    // The node if this child already is one, else null (no node is created).
    [[nodiscard]] const JSONNode* ExistingNode() const;

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    // The value as its own ToString() prints it.
    void WriteOwnForm(std::string& sb) const;
    // The value as its ToString(prefix) prints it.
    void WritePrefixForm(std::string& sb, std::string_view prefix) const;
    void Serialize(JSONBinaryWriter& writer) const;

    Storage storage;
};

struct JSONMember {
    JSONMember(std::string name, JSONSlot slot) : key(std::move(name)), value(std::move(slot)) {}
    explicit JSONMember(JSONKey&& name) : key(std::move(name)) {}
    template <class T, class... Args>
    JSONMember(JSONKey&& name, std::in_place_type_t<T> type, Args&&... args)
        : key(std::move(name)), value(type, std::forward<Args>(args)...) {}

    JSONKey key;
    JSONSlot value;
};

template <class T, class... Args>
void JSONObjectBody::EmplaceValue(JSONKey&& name, std::uint64_t& seen, JSONKeyIndexPtr& index,
                                  std::in_place_type_t<T> type, Args&&... args) {
    const std::uint64_t bit = NameBit(name.View());
    if ((seen & bit) != 0) {
        const std::int64_t at = Find(name.View(), index);
        if (at >= 0) {
            m_Dict[static_cast<std::size_t>(at)].value.storage.template emplace<T>(std::forward<Args>(args)...);
            return;
        }
    }
    seen |= bit;
    m_Dict.emplace_back(std::move(name), type, std::forward<Args>(args)...);
    indexAppended(index);
}

} // namespace nolt
