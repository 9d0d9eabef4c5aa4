#include "foundation/JSONTextParser.h"

#include "engine/io/Utf8.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONSlot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first byte at or after `from` that ends a plain run inside quotes, sixteen at a time
// where the processor allows.
std::size_t quotedRunEnd(std::string_view text, std::size_t from) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i bom = _mm_set1_epi8(static_cast<char>(kBom0));
    while (from + 16 <= text.size()) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const __m128i ends = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn), _mm_cmpeq_epi8(chunk, lineFeed)),
                         _mm_cmpeq_epi8(chunk, bom)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (mask != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(mask));
        }
        from += 16;
    }
#endif
    while (from < text.size() && !kQuotedStop[static_cast<unsigned char>(text[from])]) {
        ++from;
    }
    return from;
}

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

bool isDigitOrMinus(char c) {
    return (c >= '0' && c <= '9') || c == '-';
}

// "[-]digits.digits" with at most 15 digits in all, read exactly: both the digits as an integer
// and the power of ten are exact doubles, so one division rounds correctly, as a full parse
// would. `whole` is the integer before the point, which lies at `point`.
std::optional<double> shortDecimal(std::string_view token, std::int64_t whole, const char* point) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* end = token.data() + token.size();
    const bool negative = token.front() == '-';
    const std::size_t wholeDigits = static_cast<std::size_t>(point - token.data()) - (negative ? 1 : 0);
    std::size_t fraction = static_cast<std::size_t>(end - point - 1);
    if (wholeDigits == 0 || fraction == 0 || wholeDigits + fraction > 15) {
        return std::nullopt;
    }
    std::int64_t digits = negative ? -whole : whole;
    for (const char* at = point + 1; at < end; ++at) {
        if (*at < '0' || *at > '9') {
            return std::nullopt;
        }
        digits = digits * 10 + (*at - '0');
    }
    const double value = static_cast<double>(digits) / kPowers[fraction];
    return negative ? -value : value;
}

JSONSlot tokenValue(std::string_view token, bool quoted, JSONStore& store) {
    if (quoted) {
        return JSONSlot::Copied(token, store);
    }
    // Plain decimal integers, by far the most common unquoted token, skip the general rules.
    if (!token.empty() && isDigitOrMinus(token.front())) {
        std::int64_t integer = 0;
        const auto result = std::from_chars(token.data(), token.data() + token.size(), integer);
        if (result.ec == std::errc() && result.ptr == token.data() + token.size()) {
            return JSONSlot::Integer(integer);
        }
        // A digit run stopped by a decimal point or an exponent is no integer and no word.
        if (result.ec == std::errc() && *result.ptr == '.') {
            if (const auto decimal = shortDecimal(token, integer, result.ptr)) {
                return JSONSlot::Floating(*decimal);
            }
        }
        if (result.ec == std::errc() && (*result.ptr == '.' || *result.ptr == 'e' || *result.ptr == 'E')) {
            if (const auto floating = JSONNumber::ParseFloating(token)) {
                return JSONSlot::Floating(*floating);
            }
            return JSONSlot::Copied(token, store);
        }
    }
    if (token.size() <= 5) {
        if (equalsWord(token, "true")) {
            return JSONSlot::Bool(true);
        }
        if (equalsWord(token, "false")) {
            return JSONSlot::Bool(false);
        }
        if (equalsWord(token, "null")) {
            return JSONSlot();
        }
    }
    if (const auto integer = JSONNumber::ParseInteger(token)) {
        return JSONSlot::Integer(*integer);
    }
    if (const auto floating = JSONNumber::ParseFloating(token)) {
        return JSONSlot::Floating(*floating);
    }
    return JSONSlot::Copied(token, store);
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

// Builds the document the way the lenient grammar reads it. Items of open containers wait on
// two stacks (array items, object members); a closing bracket moves its container's items into
// one exact-sized block of the document's arena. Texts longer than a slot are copied there too.
class Parser {
public:
    explicit Parser(std::string_view input) : store(std::make_shared<JSONStore>()), text(input) {}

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
        JSONSlot value = result();
        return value.TakeNode(store);
    }

private:
    // A container that takes items. A finished container goes to its slot among its open
    // parent's items, found again by position because the stacks move as they grow, or to a
    // slot that stays put (the root, or a slot in a finished block).
    struct Frame {
        bool isObject = false;
        bool isInline = false;
        std::size_t start = 0;
        JSONSlot* fixedTarget = nullptr;
        std::size_t parentAt = 0;
        bool parentIsObject = false;
        std::uint64_t seenNames = 0;
        JSONKeyIndexPtr index;
    };

    void quoted() {
        const std::size_t n = text.size();
        const std::size_t end = quotedRunEnd(text, i);
        if (end > i) {
            token->Append(text.substr(i, end - i));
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
            token->Append(text.substr(i, 1));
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
            token->Push('\t');
            break;
        case 'r':
            token->Push('\r');
            break;
        case 'n':
            token->Push('\n');
            break;
        case 'b':
            token->Push('\b');
            break;
        case 'f':
            token->Push('\f');
            break;
        case 'u': {
            const int unit = codeUnitAt(text, i);
            if (unit < 0) {
                token->Push('u');
                break;
            }
            i += 6;
            appendCodeUnit(static_cast<std::uint32_t>(unit));
            return;
        }
        default: {
            const std::size_t length = engine::Utf8::SequenceLength(text, i + 1);
            for (std::size_t k = 0; k < length; ++k) {
                token->Push(text[i + 1 + k]);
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
        std::string& out = token->Produced();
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
            token->Clear();
            tokenQuoted = false;
            break;
        case ',':
            addToken();
            name->Clear();
            token->Clear();
            tokenQuoted = false;
            break;
        case '"': {
            tokenQuoted = true;
            // A run straight to the closing quote is the common case: take it at once.
            const std::size_t end = quotedRunEnd(text, i + 1);
            if (end > i + 1) {
                token->Append(text.substr(i + 1, end - i - 1));
            }
            i = end;
            if (i < n && text[i] == '"') {
                ++i;
            } else {
                quoteMode = true;
            }
            return;
        }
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
            token->Append(text.substr(i, 1));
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
            token->Append(text.substr(i, end - i));
            i = end;
            return;
        }
        }
        ++i;
    }

    [[nodiscard]] bool hasContainer() const { return !stack.empty() || detached || lastClosed != nullptr; }

    void open(bool isObject) {
        if (stack.size() >= static_cast<std::size_t>(JSONNode::kMaxDepth)) {
            throw JSONException("JSON Parse: Nesting deeper than " + std::to_string(JSONNode::kMaxDepth) + " levels");
        }
        Frame frame;
        frame.isObject = isObject;
        if (!hasContainer()) {
            frame.fixedTarget = &root;
        } else {
            Frame& parent = appendFrame();
            const std::size_t at = reserveChild(parent);
            if (stack.empty()) {
                // A finished container took this child: it takes nothing after it.
                const std::size_t offset = at - parent.start;
                const bool parentIsObject = parent.isObject;
                finishDetached();
                frame.fixedTarget =
                    parentIsObject ? &mutableMembers(*lastClosed)[offset].value : &mutableItems(*lastClosed)[offset];
            } else {
                frame.parentAt = at;
                frame.parentIsObject = parent.isObject;
            }
        }
        frame.start = isObject ? members.size() : items.size();
        stack.push_back(std::move(frame));
        name->Clear();
        token->Clear();
        lineBreak = false;
    }

    void close() {
        if (stack.empty()) {
            throw JSONException("JSON Parse: Too many closing brackets");
        }
        addToken();
        Frame& frame = stack.back();
        const JSONSlot body = finish(frame, !lineBreak);
        JSONSlot& target = targetOf(frame);
        target = body;
        JSONSlot* finished = &target;
        stack.pop_back();
        name->Clear();
        token->Clear();
        tokenQuoted = false;
        if (stack.empty()) {
            lastClosed = finished;
        }
    }

    void addToken() {
        if (!hasContainer() || (token->Empty() && !tokenQuoted)) {
            return;
        }
        Frame& frame = appendFrame();
        const std::size_t at = reserveChild(frame);
        slotAt(frame.isObject, at) = tokenValue(token->View(), tokenQuoted, *store);
    }

    // What the parse gives: the innermost open container, else the container items went to
    // last, else the lone token->
    JSONSlot result() {
        if (!stack.empty()) {
            return finish(stack.back(), false);
        }
        if (detached) {
            finishDetached();
            return *lastClosed;
        }
        if (lastClosed != nullptr) {
            return *lastClosed;
        }
        return tokenValue(token->View(), tokenQuoted, *store);
    }

    // The container that takes the next item: the innermost open one, or, once all have
    // closed, the last one closed, whose items go back on the stacks to take more.
    Frame& appendFrame() {
        if (!stack.empty()) {
            return stack.back();
        }
        if (!detached) {
            reopen();
        }
        return *detached;
    }

    void reopen() {
        Frame frame;
        frame.isObject = lastClosed->GetKind() == JSONSlot::Kind::Object;
        frame.isInline = lastClosed->IsInline();
        frame.fixedTarget = lastClosed;
        // Names already present are not tracked: search on every name->
        frame.seenNames = ~std::uint64_t{0};
        if (frame.isObject) {
            frame.start = members.size();
            members.insert(members.end(), lastClosed->Members().begin(), lastClosed->Members().end());
        } else {
            frame.start = items.size();
            items.insert(items.end(), lastClosed->Items().begin(), lastClosed->Items().end());
        }
        detached = std::move(frame);
    }

    void finishDetached() {
        Frame& frame = *detached;
        *frame.fixedTarget = finish(frame, frame.isInline);
        lastClosed = frame.fixedTarget;
        detached.reset();
    }

    // The blocks of a finished container lie in this parser's arena, which it may write.
    static JSONMember* mutableMembers(const JSONSlot& slot) { return const_cast<JSONMember*>(slot.Members().data()); }
    static JSONSlot* mutableItems(const JSONSlot& slot) { return const_cast<JSONSlot*>(slot.Items().data()); }

    // Reserves the slot of the next item of `frame`, under the pending name: arrays ignore the
    // name, objects invent a GUID name for an empty one and reuse the slot of a repeated one.
    // Gives its position on the frame's stack.
    std::size_t reserveChild(Frame& frame) {
        if (!frame.isObject) {
            items.emplace_back();
            return items.size() - 1;
        }
        if (name->Empty()) {
            appendMember(frame, JSONSlot::Copied(JSONClass::NewGuid(), *store));
            return members.size() - 1;
        }
        const std::string_view key = name->View();
        const std::uint64_t bit = JSONObjectBody::NameBit(key);
        if ((frame.seenNames & bit) != 0) {
            const std::span<const JSONMember> open(members.data() + frame.start, members.size() - frame.start);
            const std::int64_t found = JSONObjectBody::FindIn(open, key, frame.index);
            if (found >= 0) {
                const std::size_t at = frame.start + static_cast<std::size_t>(found);
                members[at].value = JSONSlot();
                return at;
            }
        }
        frame.seenNames |= bit;
        appendMember(frame, JSONSlot::Copied(key, *store));
        return members.size() - 1;
    }

    void appendMember(Frame& frame, JSONSlot key) {
        members.push_back(JSONMember{key, JSONSlot()});
        if (frame.index) {
            const std::size_t start = frame.start;
            const auto keyAt = [this, start](std::size_t k) { return members[start + k].Name(); };
            frame.index->Append(members.back().Name(), members.size() - 1 - start, keyAt);
        }
    }

    JSONSlot& slotAt(bool isObject, std::size_t at) { return isObject ? members[at].value : items[at]; }

    JSONSlot& targetOf(const Frame& frame) {
        return frame.fixedTarget != nullptr ? *frame.fixedTarget : slotAt(frame.parentIsObject, frame.parentAt);
    }

    // Moves the frame's items off its stack into one block of the arena.
    JSONSlot finish(const Frame& frame, bool isInline) {
        if (frame.isObject) {
            const std::size_t count = members.size() - frame.start;
            return JSONSlot::Object(moveToArena(members, frame.start), count, isInline);
        }
        const std::size_t count = items.size() - frame.start;
        return JSONSlot::Array(moveToArena(items, frame.start), count, isInline);
    }

    template <class T> const T* moveToArena(std::vector<T>& from, std::size_t start) {
        const std::size_t count = from.size() - start;
        T* block = store->Allocate<T>(count);
        if (count > 0) {
            std::memcpy(static_cast<void*>(block), from.data() + start, count * sizeof(T));
        }
        from.resize(start);
        return block;
    }

    JSONSource store;
    std::string_view text;
    std::size_t i = 0;
    JSONSlot root;
    std::vector<JSONSlot> items;
    std::vector<JSONMember> members;
    std::vector<Frame> stack;
    // Once every container has closed: the one closed last, and that one again while it takes
    // more items.
    JSONSlot* lastClosed = nullptr;
    std::optional<Frame> detached;
    // The pending name and the token; ":" swaps their roles.
    Text texts[2];
    Text* name = &texts[0];
    Text* token = &texts[1];
    bool quoteMode = false;
    bool tokenQuoted = false;
    bool lineBreak = false;
};
} // namespace

JSONNodePtr JSONTextParser::Parse(std::string_view text) {
    return Parser(text).Run();
}

} // namespace nolt
