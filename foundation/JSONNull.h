#pragma once
// The JSON null value. While reuseSameInstance is set, every null is one shared instance;
// both statics are written only at start-up, so sharing the instance across threads is safe.

#include "foundation/JSONNode.h"

namespace nolt {

class JSONNull final : public JSONNode {
public:
    static inline bool reuseSameInstance = true;

    [[nodiscard]] static std::shared_ptr<JSONNull> CreateOrGet();

    [[nodiscard]] std::string Value() const override { return "null"; }
    void SetValue(std::string_view) override {}
    [[nodiscard]] bool IsNull() const override { return true; }
    [[nodiscard]] bool AsBool() override { return false; }
    void SetAsBool(bool) override {}

    void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const override;
    void Serialize(JSONBinaryWriter& writer) const override;

private:
    static const std::shared_ptr<JSONNull>& m_StaticInstance();
};

} // namespace nolt
