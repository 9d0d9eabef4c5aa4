#pragma once
// Placeholder for a member that is not there. It equals null and reads as empty; storing
// anything through it (a value, a member, a typed read's default) puts a real node into its
// container, and from then on it acts as that node, so later calls never store twice.

#include "foundation/JSONNode.h"

#include <string>

namespace nolt {

class JSONLazyCreator final : public JSONNode {
public:
    // A placeholder for a new item of `node`, or for its member `key`.
    explicit JSONLazyCreator(JSONNodePtr node) : m_Node(std::move(node)) {}
    JSONLazyCreator(JSONNodePtr node, std::string key) : m_Node(std::move(node)), m_Key(std::move(key)), hasKey(true) {}

    using JSONNode::Add;
    using JSONNode::Get;
    using JSONNode::Remove;
    using JSONNode::Set;
    using JSONNode::ToString;

    // The node this placeholder stored, if any.
    [[nodiscard]] const JSONNodePtr& Stored() const { return stored; }

    [[nodiscard]] bool Inline() const override;
    void SetInline(bool value) override;
    void Add(std::string_view name, JSONNodePtr node) override;
    [[nodiscard]] JSONNodePtr Get(int index) override;
    void Set(int index, JSONNodePtr value) override;
    [[nodiscard]] JSONNodePtr Get(std::string_view name) override;
    void Set(std::string_view name, JSONNodePtr value) override;
    [[nodiscard]] std::string Value() const override;
    void SetValue(std::string_view value) override;
    [[nodiscard]] int Count() const override;
    [[nodiscard]] bool IsNull() const override;
    [[nodiscard]] bool IsFloat() const override;
    [[nodiscard]] bool IsInterger() const override;
    [[nodiscard]] bool IsBoolean() const override;
    [[nodiscard]] bool IsString() const override;
    void SetToStringPrecisionIfFloat(int precision) override;

    [[nodiscard]] int AsInt() override;
    void SetAsInt(int value) override;
    [[nodiscard]] std::int64_t AsLong() override;
    void SetAsLong(std::int64_t value) override;
    [[nodiscard]] float AsFloat() override;
    void SetAsFloat(float value) override;
    [[nodiscard]] double AsDouble() override;
    void SetAsDouble(double value) override;
    [[nodiscard]] bool AsBool() override;
    void SetAsBool(bool value) override;

    JSONNodePtr Remove(std::string_view name) override;
    JSONNodePtr Remove(int index) override;
    JSONNodePtr Remove(const JSONNodePtr& node) override;
    [[nodiscard]] std::vector<JSONNodePtr> Childs() override;
    [[nodiscard]] bool ContainsKey(std::string_view name) const override;

    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string ToString(std::string_view prefix) const override;
    void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const override;

    [[nodiscard]] std::shared_ptr<JSONArray> AsArray() override;
    [[nodiscard]] std::shared_ptr<JSONClass> AsObject() override;
    void Serialize(JSONBinaryWriter& writer) const override;

private:
    // Puts `value` into the container (which may itself be a placeholder) and keeps it.
    template <class T> std::shared_ptr<T> store(std::shared_ptr<T> value);

    JSONNodePtr m_Node;
    std::string m_Key;
    bool hasKey = false;
    JSONNodePtr stored;
};

} // namespace nolt
