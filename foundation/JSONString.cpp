/*
 * Prints a text value as a quoted JSON token and saves it in binary form, with escaping applied
 * only to the printed form.
 */
#include "foundation/JSONString.h"

#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"

#include <array>

namespace nolt {
namespace {

// The letter after the backslash for each byte that is escaped, else 0.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> table{};
    table[static_cast<unsigned char>('\\')] = '\\';
    table[static_cast<unsigned char>('"')] = '"';
    table[static_cast<unsigned char>('\n')] = 'n';
    table[static_cast<unsigned char>('\r')] = 'r';
    table[static_cast<unsigned char>('\t')] = 't';
    table[static_cast<unsigned char>('\b')] = 'b';
    table[static_cast<unsigned char>('\f')] = 'f';
    return table;
}();

} // namespace

void JSONString::WriteQuoted(std::string& sb, std::string_view text) {
    sb.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        const char escaped = kEscapes[static_cast<unsigned char>(text[i])];
        if (escaped == 0) {
            continue;
        }
        // Unescaped bytes are copied in runs: for a"b the quote at i = 1 flushes a, appends \" and
        // sets run to 2, leaving b for the append after the loop.
        sb.append(text.data() + run, i - run);
        const char escape[2] = {'\\', escaped};
        sb.append(escape, 2);
        run = i + 1;
    }
    // With nothing escaped, run is still 0 and this copies the whole text.
    sb.append(text.data() + run, text.size() - run);
    sb.push_back('"');
}

void JSONString::WriteToStringBuilder(std::string& sb, int, int, JSONTextMode) const {
    WriteQuoted(sb, m_Data);
}

void JSONString::Serialize(JSONBinaryWriter& writer) const {
    // The tag goes before the text, which is written raw, without quotes or escapes.
    writer.WriteByte(static_cast<std::uint8_t>(JSONBinaryTag::Value));
    writer.WriteString(m_Data);
}

} // namespace nolt
