#include "foundation/JSONString.h"

#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"

namespace nolt {

void JSONString::WriteQuoted(std::string& sb, std::string_view text) {
    sb.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* escape = nullptr;
        switch (text[i]) {
        case '\\':
            escape = "\\\\";
            break;
        case '"':
            escape = "\\\"";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        case '\t':
            escape = "\\t";
            break;
        case '\b':
            escape = "\\b";
            break;
        case '\f':
            escape = "\\f";
            break;
        default:
            continue;
        }
        sb.append(text.substr(run, i - run));
        sb.append(escape, 2);
        run = i + 1;
    }
    sb.append(text.substr(run));
    sb.push_back('"');
}

void JSONString::WriteToStringBuilder(std::string& sb, int, int, JSONTextMode) const {
    WriteQuoted(sb, m_Data);
}

void JSONString::Serialize(JSONBinaryWriter& writer) const {
    writer.WriteByte(static_cast<std::uint8_t>(JSONBinaryTag::Value));
    writer.WriteString(m_Data);
}

} // namespace nolt
