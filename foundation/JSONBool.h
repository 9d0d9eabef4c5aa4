#pragma once
// A JSON truth value. Its Value text is "True" or "False" while it prints as true or false.

#include "foundation/JSONNode.h"

#include <optional>

namespace nolt {

class JSONBool final : public JSONNode {
public:
    explicit JSONBool(bool data = false) : m_Data(data) {}

    [[nodiscard]] std::string Value() const override { return m_Data ? "True" : "False"; }
    // "true" or "false" in any case (surrounding white space allowed); anything else is false.
    void SetValue(std::string_view value) override;
    [[nodiscard]] bool IsBoolean() const override { return true; }
    [[nodiscard]] bool AsBool() override { return m_Data; }
    void SetAsBool(bool value) override { m_Data = value; }

    void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const override;
    void Serialize(JSONBinaryWriter& writer) const override;

    // Case-insensitive "true"/"false" after trimming white space; absent otherwise.
    [[nodiscard]] static std::optional<bool> ParseTruth(std::string_view text);

    bool m_Data;
};

} // namespace nolt
