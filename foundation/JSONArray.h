#pragma once
// A JSON array: items in order. Reading past the end (or by any name) gives a placeholder that
// appends to this array when something is stored through it; setting past the end appends.

#include "foundation/JSONNode.h"
#include "foundation/JSONSlot.h"

#include <utility>

namespace nolt {

class JSONArray final : public JSONNode {
public:
    JSONArray() = default;
    // A node over a parsed or loaded body whose texts may point into `source`.
    JSONArray(JSONArrayBody body, JSONSource source) : m_Source(std::move(source)), m_List(std::move(body)) {}

    using JSONNode::Add;
    using JSONNode::Get;
    using JSONNode::Remove;
    using JSONNode::Set;
    using JSONNode::ToString;

    [[nodiscard]] bool Inline() const override { return m_List.isInline; }
    void SetInline(bool value) override { m_List.isInline = value; }

    void Add(std::string_view name, JSONNodePtr node) override;
    [[nodiscard]] JSONNodePtr Get(int index) override;
    void Set(int index, JSONNodePtr value) override;
    [[nodiscard]] JSONNodePtr Get(std::string_view name) override;
    void Set(std::string_view name, JSONNodePtr value) override;
    [[nodiscard]] int Count() const override { return static_cast<int>(m_List.m_List.size()); }

    JSONNodePtr Remove(int index) override;
    JSONNodePtr Remove(const JSONNodePtr& node) override;

    [[nodiscard]] std::vector<JSONNodePtr> Childs() override;
    // The items in order.
    [[nodiscard]] std::vector<JSONNodePtr> GetEnumerator() { return Childs(); }

    void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const override;

    [[nodiscard]] std::shared_ptr<JSONArray> AsArray() override;
    void Serialize(JSONBinaryWriter& writer) const override;

private:
    // Declared first so that it outlives the body, whose storage and texts may be in it.
    JSONSource m_Source;
    JSONArrayBody m_List;
};

} // namespace nolt
