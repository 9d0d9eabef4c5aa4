#include "foundation/JSONTextParser.h"

#include "engine/io/Utf8.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONSlot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace nolt {
namespace {

constexpr unsigned char kBom0 = 0xEF, kBom1 = 0xBB, kBom2 = 0xBF;

// Bytes that end a plain run inside quotes, and outside them.
constexpr std::array<bool, 256> makeTable(std::string_view specials) {
    std::array<bool, 256> table{};
    for (const char c : specials) {
        table[static_cast<unsigned char>(c)] = true;
    }
    table[kBom0] = true;
    return table;
}
constexpr auto kQuotedStop = makeTable("\"\\\r\n");
constexpr auto kPlainStop = makeTable("{}[]:,\" \t\r\n\\/");

bool isBom(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == kBom0 &&
           static_cast<unsigned char>(text[i + 1]) == kBom1 && static_cast<unsigned char>(text[i + 2]) == kBom2;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The UTF-16 code unit of "\uXXXX" at i (the backslash), or -1 when four hex digits do not follow.
int codeUnitAt(std::string_view text, std::size_t i) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') {
        return -1;
    }
    int unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexValue(text[k]);
        if (digit < 0) {
            return -1;
        }
        unit = unit * 16 + digit;
    }
    return unit;
}

bool equalsWord(std::string_view token, std::string_view word) {
    if (token.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != word[i]) {
            return false;
        }
    }
    return true;
}

// Stores the value of a token into `out`.
// Text is kept as a view when `borrowed` (it lies in the document's source), else copied.
void assignText(JSONSlot& out, std::string_view token, bool borrowed) {
    if (borrowed) {
        out.storage.emplace<std::string_view>(token);
    } else {
        out.storage.emplace<std::string>(token);
    }
}

bool isDigitOrMinus(char c) {
    return (c >= '0' && c <= '9') || c == '-';
}

void assignToken(JSONSlot& out, std::string_view token, bool quoted, bool borrowed) {
    if (quoted) {
        assignText(out, token, borrowed);
        return;
    }
    // Plain decimal integers, by far the most common unquoted token, skip the general rules.
    if (!token.empty() && isDigitOrMinus(token.front())) {
        std::int64_t integer = 0;
        const auto result = std::from_chars(token.data(), token.data() + token.size(), integer);
        if (result.ec == std::errc() && result.ptr == token.data() + token.size()) {
            out.storage.emplace<std::int64_t>(integer);
            return;
        }
    }
    if (token.size() <= 5) {
        if (equalsWord(token, "true")) {
            out.storage.emplace<bool>(true);
            return;
        }
        if (equalsWord(token, "false")) {
            out.storage.emplace<bool>(false);
            return;
        }
        if (equalsWord(token, "null")) {
            out.storage.emplace<std::monostate>();
            return;
        }
    }
    if (const auto integer = JSONNumber::ParseInteger(token)) {
        out.storage.emplace<std::int64_t>(*integer);
        return;
    }
    if (const auto floating = JSONNumber::ParseFloating(token)) {
        out.storage.emplace<double>(*floating);
        return;
    }
    assignText(out, token, borrowed);
}

// Text gathered from the input: a view while it is one contiguous run, copied into a buffer
// only once escapes, skipped characters or separate runs make it discontiguous.
class Text {
public:
    void Append(std::string_view run) {
        if (!buffered) {
            if (view.empty()) {
                view = run;
                return;
            }
            if (view.data() + view.size() == run.data()) {
                view = std::string_view(view.data(), view.size() + run.size());
                return;
            }
            buffer.assign(view);
            buffered = true;
        }
        buffer.append(run);
    }
    void Push(char c) {
        if (!buffered) {
            buffer.assign(view);
            buffered = true;
        }
        buffer.push_back(c);
    }
    void Clear() {
        view = {};
        buffer.clear();
        buffered = false;
    }
    [[nodiscard]] std::string_view View() const { return buffered ? std::string_view(buffer) : view; }
    [[nodiscard]] bool Empty() const { return View().empty(); }
    // Whether the text is still a view into the input rather than a buffer of its own.
    [[nodiscard]] bool IsView() const { return !buffered; }
    // Appends UTF-8 bytes produced by an escape.
    std::string& Produced() {
        if (!buffered) {
            buffer.assign(view);
            buffered = true;
        }
        return buffer;
    }

private:
    std::string_view view;
    std::string buffer;
    bool buffered = false;
};

class Parser {
public:
    // Parses a copy of the text that the document keeps, so its texts and names can stay views.
    explicit Parser(std::string_view input)
        : store(std::make_shared<JSONStore>(std::string(input))), text(store->Bytes()) {}

    JSONNodePtr Run() {
        const std::size_t n = text.size();
        while (i < n) {
            if (quoteMode) {
                quoted();
            } else {
                plain();
            }
        }
        if (quoteMode) {
            throw JSONException("JSON Parse: Quotation marks seems to be messed up.");
        }
        store->Seal();
        if (current == nullptr) {
            JSONSlot value;
            assignToken(value, token.View(), tokenQuoted, token.IsView());
            return value.Node(store);
        }
        return current->Node(store);
    }

private:
    struct Frame {
        JSONSlot* slot;
        std::uint64_t seenNames = 0;
        JSONKeyIndexPtr index;
    };

    void quoted() {
        const std::size_t n = text.size();
        std::size_t end = i;
        while (end < n && !kQuotedStop[static_cast<unsigned char>(text[end])]) {
            ++end;
        }
        if (end > i) {
            token.Append(text.substr(i, end - i));
        }
        i = end;
        if (i >= n) {
            return;
        }
        switch (text[i]) {
        case '"':
            quoteMode = false;
            ++i;
            return;
        case '\\':
            escape();
            return;
        case '\r':
        case '\n':
            lineBreak = true;
            ++i;
            return;
        default:
            if (isBom(text, i)) {
                i += 3;
                return;
            }
            token.Append(text.substr(i, 1));
            ++i;
            return;
        }
    }

    // A backslash inside quotes: \t \r \n \b \f, \uXXXX, or the next character itself.
    void escape() {
        const std::size_t n = text.size();
        if (i + 1 >= n) {
            ++i;
            return;
        }
        const char c = text[i + 1];
        switch (c) {
        case 't':
            token.Push('\t');
            break;
        case 'r':
            token.Push('\r');
            break;
        case 'n':
            token.Push('\n');
            break;
        case 'b':
            token.Push('\b');
            break;
        case 'f':
            token.Push('\f');
            break;
        case 'u': {
            const int unit = codeUnitAt(text, i);
            if (unit < 0) {
                token.Push('u');
                break;
            }
            i += 6;
            appendCodeUnit(static_cast<std::uint32_t>(unit));
            return;
        }
        default: {
            const std::size_t length = engine::Utf8::SequenceLength(text, i + 1);
            for (std::size_t k = 0; k < length; ++k) {
                token.Push(text[i + 1 + k]);
            }
            i += 1 + length;
            return;
        }
        }
        i += 2;
    }

    // UTF-16 code units become UTF-8: a surrogate pair joins into one character, and a lone
    // surrogate, which UTF-8 cannot hold, becomes U+FFFD.
    void appendCodeUnit(std::uint32_t unit) {
        std::string& out = token.Produced();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = codeUnitAt(text, i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 6;
                engine::Utf8::Append(out,
                                     0x10000 + ((unit - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00));
                return;
            }
            engine::Utf8::Append(out, 0xFFFD);
            return;
        }
        engine::Utf8::Append(out, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
    }

    void plain() {
        const std::size_t n = text.size();
        const char c = text[i];
        switch (c) {
        case '{':
        case '[':
            open(c == '{');
            break;
        case '}':
        case ']':
            close();
            break;
        case ':':
            std::swap(name, token);
            token.Clear();
            tokenQuoted = false;
            break;
        case ',':
            addToken();
            name.Clear();
            token.Clear();
            tokenQuoted = false;
            break;
        case '"':
            quoteMode = true;
            tokenQuoted = true;
            break;
        case ' ':
        case '\t':
            break;
        case '\r':
        case '\n':
            lineBreak = true;
            break;
        case '\\':
            // Skips itself and the whole next character.
            i += i + 1 < n ? 1 + engine::Utf8::SequenceLength(text, i + 1) : 1;
            return;
        case '/':
            if (JSONNode::allowLineComments && i + 1 < n && text[i + 1] == '/') {
                while (i < n && text[i] != '\n' && text[i] != '\r') {
                    ++i;
                }
                return;
            }
            token.Append(text.substr(i, 1));
            break;
        default: {
            if (isBom(text, i)) {
                i += 3;
                return;
            }
            std::size_t end = i + 1;
            while (end < n && !kPlainStop[static_cast<unsigned char>(text[end])]) {
                ++end;
            }
            token.Append(text.substr(i, end - i));
            i = end;
            return;
        }
        }
        ++i;
    }

    void open(bool isObject) {
        if (stack.size() >= static_cast<std::size_t>(JSONNode::kMaxDepth)) {
            throw JSONException("JSON Parse: Nesting deeper than " + std::to_string(JSONNode::kMaxDepth) + " levels");
        }
        JSONSlot* slot = current == nullptr ? &root : &nextSlot();
        if (isObject) {
            slot->storage.emplace<JSONObjectBody>(store->Arena());
        } else {
            slot->storage.emplace<JSONArrayBody>(store->Arena());
        }
        stack.push_back(Frame{slot, 0, nullptr});
        current = slot;
        name.Clear();
        token.Clear();
        lineBreak = false;
    }

    void close() {
        if (stack.empty()) {
            throw JSONException("JSON Parse: Too many closing brackets");
        }
        addToken();
        stack.pop_back();
        closeCurrent(!lineBreak);
        name.Clear();
        token.Clear();
        tokenQuoted = false;
        if (!stack.empty()) {
            current = stack.back().slot;
        }
    }

    void addToken() {
        if (current == nullptr || (token.Empty() && !tokenQuoted)) {
            return;
        }
        assignToken(nextSlot(), token.View(), tokenQuoted, token.IsView());
    }

    // The slot of the next child of the current container, under the pending name: arrays
    // ignore the name, objects invent a GUID name for an empty one and reuse the slot of a
    // repeated one.
    JSONSlot& nextSlot() {
        if (auto* array = std::get_if<JSONArrayBody>(&current->storage)) {
            reserveFor(array->m_List);
            return array->m_List.emplace_back();
        }
        auto& object = std::get<JSONObjectBody>(current->storage);
        reserveFor(object.m_Dict);
        // Once the stack has emptied, the current container is no frame: search it in full.
        std::uint64_t everything = ~std::uint64_t{0};
        JSONKeyIndexPtr noIndex;
        std::uint64_t& seen = isTop() ? stack.back().seenNames : everything;
        JSONKeyIndexPtr& index = isTop() ? stack.back().index : noIndex;
        if (name.Empty()) {
            return object.EmplaceNew(JSONKey(JSONClass::NewGuid()), index);
        }
        JSONKey key = name.IsView() ? JSONKey::Borrowed(name.View()) : JSONKey(name.View());
        return object.Emplace(std::move(key), seen, index);
    }

    [[nodiscard]] bool isTop() const { return !stack.empty() && stack.back().slot == current; }

    // Siblings tend to be alike: a container starts with the size of the last one closed at its
    // depth, which spares the regrowth of long lists of records.
    template <class Items> void reserveFor(Items& items) {
        if (items.empty() && isTop()) {
            const std::size_t depth = stack.size();
            if (depth < sizeHints.size() && sizeHints[depth] > 0) {
                items.reserve(sizeHints[depth]);
            }
        }
    }

    void closeCurrent(bool isInline) {
        std::size_t count = 0;
        if (auto* array = std::get_if<JSONArrayBody>(&current->storage)) {
            array->isInline = isInline;
            count = array->m_List.size();
        } else {
            auto& object = std::get<JSONObjectBody>(current->storage);
            object.isInline = isInline;
            count = object.m_Dict.size();
        }
        const std::size_t depth = stack.size() + 1;
        if (sizeHints.size() <= depth) {
            sizeHints.resize(depth + 1, 0);
        }
        sizeHints[depth] = static_cast<std::uint32_t>(std::min<std::size_t>(count, kMaxSizeHint));
    }

    static constexpr std::size_t kMaxSizeHint = 256;

    // The document's source and arena; declared before the slots that draw on it.
    JSONSource store;
    std::string_view text;
    std::size_t i = 0;
    JSONSlot root;
    // Open containers, innermost last. Each points into its parent's children, which do not
    // change while it is open, because only the innermost open container takes children.
    std::vector<Frame> stack;
    JSONSlot* current = nullptr;
    std::vector<std::uint32_t> sizeHints;
    Text name;
    Text token;
    bool quoteMode = false;
    bool tokenQuoted = false;
    bool lineBreak = false;
};

} // namespace

JSONNodePtr JSONTextParser::Parse(std::string_view text) {
    return Parser(text).Run();
}

} // namespace nolt
