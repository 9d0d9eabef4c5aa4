#pragma once
// A JSON text value. Printing escapes only backslash, quote and \n \r \t \b \f; every other
// character, non-ASCII included, is written as it is.

#include "foundation/JSONNode.h"

namespace nolt {

class JSONString final : public JSONNode {
public:
    JSONString() = default;
    explicit JSONString(std::string data) : m_Data(std::move(data)) {}

    [[nodiscard]] std::string Value() const override { return m_Data; }
    void SetValue(std::string_view value) override { m_Data = value; }
    [[nodiscard]] bool IsString() const override { return true; }

    void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const override;
    void Serialize(JSONBinaryWriter& writer) const override;

    // Appends `text` in double quotes with the escapes above.
    static void WriteQuoted(std::string& sb, std::string_view text);

    std::string m_Data;
};

} // namespace nolt
