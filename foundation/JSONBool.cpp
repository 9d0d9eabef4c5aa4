/*
 * Turns text into a truth value, and writes that value out as text or as a tag byte followed by 1
 * or 0.
 */
#include "foundation/JSONBool.h"

#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"

#include <algorithm>
#include <cctype>

namespace nolt {
namespace {

// Only text is lowered before comparing, so word must be given in lower case.
bool equalsIgnoreCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

// Trimming touches the ends alone and counts a NUL character as space. " TRUE " gives true, while
// "tr ue", "1" and empty text give no value, which lets each caller choose its own fallback.
std::optional<bool> JSONBool::ParseTruth(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    if (equalsIgnoreCase(text, "true")) {
        return true;
    }
    if (equalsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

void JSONBool::SetValue(std::string_view value) {
    m_Data = ParseTruth(value).value_or(false);
}

void JSONBool::WriteToStringBuilder(std::string& sb, int, int, JSONTextMode) const {
    sb.append(m_Data ? "true" : "false");
}

void JSONBool::Serialize(JSONBinaryWriter& writer) const {
    writer.WriteByte(static_cast<std::uint8_t>(JSONBinaryTag::BoolValue));
    writer.WriteByte(m_Data ? 1 : 0);
}

} // namespace nolt
