/*
 * Supplies the null value and writes it as the word null or as one tag byte without payload.
 */
#include "foundation/JSONNull.h"

#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"

namespace nolt {

// Built on the first call; the language guarantees that simultaneous first calls still build it
// once.
const std::shared_ptr<JSONNull>& JSONNull::m_StaticInstance() {
    static const std::shared_ptr<JSONNull> instance = std::make_shared<JSONNull>();
    return instance;
}

std::shared_ptr<JSONNull> JSONNull::CreateOrGet() {
    if (reuseSameInstance) {
        return m_StaticInstance();
    }
    return std::make_shared<JSONNull>();
}

void JSONNull::WriteToStringBuilder(std::string& sb, int, int, JSONTextMode) const {
    sb.append("null");
}

void JSONNull::Serialize(JSONBinaryWriter& writer) const {
    writer.WriteByte(static_cast<std::uint8_t>(JSONBinaryTag::NullValue));
}

} // namespace nolt
