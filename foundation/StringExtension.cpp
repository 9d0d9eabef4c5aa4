/*
 * Reads integers from text, alone or in separated lists, and creates folders for paths. All number
 * reading ends in one decimal parser that returns 0 instead of failing, so a bad cell keeps its
 * place in a list. The two-level split cuts rows and hands each to the one-level split.
 */
#include "foundation/StringExtension.h"

#include "engine/io/Directory.h"

#include <charconv>

namespace nolt {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Trims the ends only; a blank between digits stays and makes the number unreadable, so "1 2"
// gives 0.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <class T> T parseDecimal(std::string_view text) {
    text = trimBlanks(text);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // "+5" becomes "5", while "+-5" keeps its plus, is rejected by from_chars and reads as 0.
        text.remove_prefix(1);
    }
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" parses 12 but stops at the a, so the result is 0.
    // A value too large for T arrives as an error.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

} // namespace

std::vector<int> StringExtension::SplitToIntArray(std::string_view str, char sep) {
    std::vector<int> values;
    for (;;) {
        const auto at = str.find(sep);
        // With no separator left, at is npos and substr takes the whole rest, so the last piece is
        // stored before returning. "1," gives {1, 0}.
        values.push_back(parseDecimal<int>(str.substr(0, at)));
        if (at == std::string_view::npos) {
            return values;
        }
        str.remove_prefix(at + 1);
    }
}

std::vector<std::vector<int>> StringExtension::SplitTo2IntArray(std::string_view str, char sep1, char sep2) {
    std::vector<std::vector<int>> rows;
    for (;;) {
        const auto at = str.find(sep1);
        // An empty row still yields one value: "1,2;" gives {{1, 2}, {0}}.
        rows.push_back(SplitToIntArray(str.substr(0, at), sep2));
        if (at == std::string_view::npos) {
            return rows;
        }
        str.remove_prefix(at + 1);
    }
}

int StringExtension::IntValue(const char* str) {
    // Null is tested first because a string_view must not be built from a null pointer.
    return str ? IntValue(std::string_view(str)) : 0;
}

int StringExtension::IntValue(std::string_view str) {
    return parseDecimal<int>(str);
}

std::int64_t StringExtension::LongValue(const char* str) {
    return str ? LongValue(std::string_view(str)) : 0;
}

std::int64_t StringExtension::LongValue(std::string_view str) {
    return parseDecimal<std::int64_t>(str);
}

void StringExtension::CreateAsDirectory(const std::filesystem::path& path, bool isFile) {
    const std::filesystem::path folder = isFile ? path.parent_path() : path;
    // A bare file name such as "a.txt" has no parent path, so there is nothing to create.
    if (folder.empty()) {
        return;
    }
    engine::Directory::Create(folder);
}

} // namespace nolt
