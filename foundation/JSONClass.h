#pragma once
// A JSON object: named members in insertion order. A missing name reads as a placeholder bound
// to this object; adding with an empty name invents a GUID name; a repeated name replaces the
// value in its earlier position. Large objects keep a name index, so lookups stay O(1).

#include "foundation/JSONNode.h"
#include "foundation/JSONSlot.h"

#include <utility>

namespace nolt {

class JSONClass final : public JSONNode {
public:
    JSONClass() = default;
    // A node over a parsed or loaded body whose texts may point into `source`.
    JSONClass(JSONObjectBody body, JSONSource source) : m_Source(std::move(source)), m_Dict(std::move(body)) {}

    using JSONNode::Add;
    using JSONNode::Get;
    using JSONNode::Remove;
    using JSONNode::Set;
    using JSONNode::ToString;

    [[nodiscard]] bool Inline() const override { return m_Dict.isInline; }
    void SetInline(bool value) override { m_Dict.isInline = value; }

    void Add(std::string_view name, JSONNodePtr node) override;
    [[nodiscard]] JSONNodePtr Get(int index) override;
    void Set(int index, JSONNodePtr value) override;
    [[nodiscard]] JSONNodePtr Get(std::string_view name) override;
    void Set(std::string_view name, JSONNodePtr value) override;
    [[nodiscard]] int Count() const override { return static_cast<int>(m_Dict.m_Dict.size()); }

    JSONNodePtr Remove(std::string_view name) override;
    JSONNodePtr Remove(int index) override;
    JSONNodePtr Remove(const JSONNodePtr& node) override;

    [[nodiscard]] std::vector<JSONNodePtr> Childs() override;
    [[nodiscard]] bool ContainsKey(std::string_view name) const override { return m_Dict.Find(name, m_Index) >= 0; }
    // (name, value) pairs in member order.
    [[nodiscard]] std::vector<std::pair<std::string, JSONNodePtr>> GetEnumerator();
    // The members themselves, for callers that walk the map directly; their texts stay valid
    // while this object lives.
    [[nodiscard]] const JSONObjectBody& GetContainer() const { return m_Dict; }

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string ToString(std::string_view prefix) const override;
    void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const override;

    [[nodiscard]] std::shared_ptr<JSONClass> AsObject() override;
    void Serialize(JSONBinaryWriter& writer) const override;

    // A new member name: a random GUID, 36 lower-case hex digits and hyphens.
    [[nodiscard]] static std::string NewGuid();

private:
    // Declared first so that it outlives the body, whose storage and texts may be in it.
    JSONSource m_Source;
    JSONObjectBody m_Dict;
    mutable JSONKeyIndexPtr m_Index;
};

} // namespace nolt
