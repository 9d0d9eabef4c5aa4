#pragma once
// How containers keep their children. A child stays a compact value (null, truth value, number,
// text, or a nested container body) until someone asks for it as a node; then it becomes a
// shared node in place and keeps that identity. Parsing, loading, printing and saving work on
// the compact values, so a document costs no node objects until it is read.
// The three types below are one unit: a slot holds container bodies, which hold slots.

#include "foundation/JSONKeyIndex.h"
#include "foundation/JSONNodePtr.h"
#include "foundation/JSONTextMode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nolt {

class JSONBinaryWriter;
class JSONSlot;
struct JSONMember;

// Items of an array, in order.
struct JSONArrayBody {
    std::vector<JSONSlot> m_List;
    bool isInline = false;

    JSONArrayBody() = default;
    JSONArrayBody(JSONArrayBody&&) noexcept = default;
    JSONArrayBody& operator=(JSONArrayBody&&) noexcept = default;

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    void Serialize(JSONBinaryWriter& writer) const;
};

// Members of an object in insertion order, with a name index once it grows large.
struct JSONObjectBody {
    std::vector<JSONMember> m_Dict;
    bool isInline = false;

    JSONObjectBody();
    JSONObjectBody(JSONObjectBody&&) noexcept;
    JSONObjectBody& operator=(JSONObjectBody&&) noexcept;
    ~JSONObjectBody();

    // Position of the member, or -1.
    [[nodiscard]] std::int64_t Find(std::string_view name) const;
    // Replaces the value of an existing member in place, or appends a new member.
    JSONSlot& Put(std::string name, JSONSlot value);
    // Appends a member known not to be present.
    JSONSlot& Append(std::string name, JSONSlot value);
    // The slot to fill for member `name`: an existing member's, emptied, or a new member's.
    // `seen` is the caller's filter of names added so far (see NameBit); while a name's bit is
    // not in it the name cannot be present and no search is needed.
    JSONSlot& Emplace(std::string_view name, std::uint64_t& seen);
    // A new member known not to be present.
    JSONSlot& EmplaceNew(std::string_view name);
    [[nodiscard]] static std::uint64_t NameBit(std::string_view name);
    void Erase(std::size_t position);

    void Write(std::string& sb, int indent, int step, JSONTextMode mode) const;
    // The object's own text form: members joined by ", ", nested objects in this same form.
    void WriteObjectForm(std::string& sb) const;
    // The prefixed multi-line form of ToString(prefix).
    void WritePrefixForm(std::string& sb, std::string_view prefix) const;
    void Serialize(JSONBinaryWriter& writer) const;

private:
    void indexAppended() {
        if (index) {
            indexNewest();
        }
    }
    void indexNewest();
    mutable std::unique_ptr<JSONKeyIndex> index;
};

class JSONSlot {
public:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, JSONArrayBody, JSONObjectBody,
                                 JSONNodePtr>;

    JSONSlot() = default;
    explicit JSONSlot(Storage value) : storage(std::move(value)) {}
    // Stores a node as it is; absent becomes the null node.
    static JSONSlot FromNode(JSONNodePtr node);

    // The child as a node, created in place on first use.
    JSONNodePtr& Node();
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
    explicit JSONMember(std::string_view name) : key(name) {}

    std::string key;
    JSONSlot value;
};

} // namespace nolt
