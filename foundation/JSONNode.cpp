#include "foundation/JSONNode.h"

#include "foundation/JSONArray.h"
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONBool.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONTextParser.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <system_error>

namespace nolt {
namespace {

// Builds the loaded tree as compact slots, borrowing texts when the reader has a shared source.
// `budget` caps the items reserved up front over the whole load to the input's size, so counts
// in the data can never reserve memory by themselves.
class BinaryLoader {
public:
    // Texts are borrowed from a reader's shared source; without one they are copied.
    BinaryLoader(JSONBinaryReader& reader, JSONStore& store)
        : reader(reader), arena(store.Arena()), budget(reader.Remaining()), borrow(reader.Source() != nullptr) {}

    // Reads one node into `out`, building containers in place.
    void Read(JSONSlot& out, int depth) {
        readPayload(
            reader.ReadByte(), depth,
            [&out](auto type, auto&&... args) { assign(out, type, std::forward<decltype(args)>(args)...); },
            [&out]() -> JSONSlot& { return out; });
    }

private:
    // A count that the remaining bytes can hold, each item taking at least `minBytes`.
    std::size_t readCount(std::size_t minBytes, int depth) {
        if (depth >= JSONNode::kMaxDepth) {
            throw JSONException("Error deserializing JSON. Nesting deeper than " + std::to_string(JSONNode::kMaxDepth) +
                                " levels");
        }
        const std::int32_t count = reader.ReadInt32();
        if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / minBytes) {
            throw JSONException("Error deserializing JSON. Bad count " + std::to_string(count) + " at byte " +
                                std::to_string(reader.Position() - 4));
        }
        return static_cast<std::size_t>(count);
    }

    std::size_t reserve(std::size_t count) {
        const std::size_t granted = std::min(count, budget);
        budget -= granted;
        return granted;
    }

    template <class T, class... Args> static void assign(JSONSlot& slot, std::in_place_type_t<T>, Args&&... args) {
        slot.storage.emplace<T>(std::forward<Args>(args)...);
    }

    // Reads the payload of `tag`. A value is handed to put(type, arguments...) to be made where it
    // is kept; a container is built in the slot that container() gives.
    template <class Put, class Container>
    void readPayload(std::uint8_t tag, int depth, const Put& put, const Container& container) {
        switch (static_cast<JSONBinaryTag>(tag)) {
        case JSONBinaryTag::Array:
            readArray(container(), depth);
            return;
        case JSONBinaryTag::Class:
            readClass(container(), depth);
            return;
        case JSONBinaryTag::Value:
            if (borrow) {
                put(std::in_place_type<std::string_view>, reader.ReadStringView());
            } else {
                put(std::in_place_type<std::string>, reader.ReadStringView());
            }
            return;
        case JSONBinaryTag::NullValue:
            put(std::in_place_type<std::monostate>);
            return;
        case JSONBinaryTag::BoolValue:
            put(std::in_place_type<bool>, reader.ReadByte() != 0);
            return;
        case JSONBinaryTag::IntValue:
            put(std::in_place_type<std::int64_t>, reader.ReadInt32());
            return;
        case JSONBinaryTag::LongValue:
            put(std::in_place_type<std::int64_t>, reader.ReadInt64());
            return;
        case JSONBinaryTag::FloatValue:
            put(std::in_place_type<double>, reader.ReadSingle());
            return;
        case JSONBinaryTag::DoubleValue:
            put(std::in_place_type<double>, reader.ReadDouble());
            return;
        }
        throw JSONException("Error deserializing JSON. Unknown tag: " + std::to_string(tag));
    }

    void readArray(JSONSlot& out, int depth) {
        const std::size_t count = readCount(1, depth);
        auto& items = out.storage.emplace<JSONArrayBody>(arena).m_List;
        items.reserve(reserve(count));
        for (std::size_t i = 0; i < count; ++i) {
            // Only this item's own storage changes while it is read, so the reference holds.
            readPayload(
                reader.ReadByte(), depth + 1,
                [&items](auto type, auto&&... args) {
                    items.emplace_back(type, std::forward<decltype(args)>(args)...);
                },
                [&items]() -> JSONSlot& { return items.emplace_back(); });
        }
    }

    void readClass(JSONSlot& out, int depth) {
        // A member is at least a one-byte name length and a tag.
        const std::size_t count = readCount(2, depth);
        auto& body = out.storage.emplace<JSONObjectBody>(arena);
        body.m_Dict.reserve(reserve(count));
        std::uint64_t seen = 0;
        JSONKeyIndexPtr index;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = reader.ReadStringView();
            JSONKey key = borrow ? JSONKey::Borrowed(name) : JSONKey(name);
            readPayload(
                reader.ReadByte(), depth + 1,
                [&](auto type, auto&&... args) {
                    body.EmplaceValue(std::move(key), seen, index, type, std::forward<decltype(args)>(args)...);
                },
                [&]() -> JSONSlot& { return body.Emplace(std::move(key), seen, index); });
        }
    }

    JSONBinaryReader& reader;
    std::pmr::memory_resource* arena;
    std::size_t budget;
    bool borrow;
};

std::string readAll(std::istream& stream) {
    std::string data{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        throw JSONException("JSON LoadFromStream: read failed");
    }
    return data;
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                    static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                    static_cast<std::uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) {
            text.push_back(kBase64Alphabet[(group >> shift) & 0x3F]);
        }
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (rest == 2) {
            group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=');
        text.push_back('=');
    }
    return text;
}

std::string decodeBase64(std::string_view text) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
        value[static_cast<std::uint8_t>(kBase64Alphabet[i])] = static_cast<int>(i);
    }
    std::string symbols;
    symbols.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            symbols.push_back(c);
        }
    }
    const auto invalid = [] { return JSONException("JSON LoadFromBase64: not valid Base64 text"); };
    if (symbols.size() % 4 != 0) {
        throw invalid();
    }
    std::size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < symbols.size() - padding; ++i) {
        const int v = value[static_cast<std::uint8_t>(symbols[i])];
        if (v < 0) {
            throw invalid();
        }
        group = group << 6 | static_cast<std::uint32_t>(v);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
        }
    }
    if (padding == 2) {
        bytes.push_back(static_cast<char>(group >> 4));
    } else if (padding == 1) {
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

std::string serialize(const JSONNode& node) {
    JSONBinaryWriter writer;
    node.Serialize(writer);
    return writer.TakeBytes();
}

// A name beside the target that no other save, in this or another process, picks at once.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t tag = random() ^ counter.fetch_add(1);
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(tag);
    return temporary;
}

} // namespace

JSONNodePtr JSONNode::self() {
    return JSONNodePtr(shared_from_this());
}

void JSONNode::SetInline(bool) {}

void JSONNode::Add(std::string_view, JSONNodePtr) {}

JSONNodePtr JSONNode::Get(int) {
    return nullptr;
}

void JSONNode::Set(int, JSONNodePtr) {}

JSONNodePtr JSONNode::Get(std::string_view) {
    return nullptr;
}

void JSONNode::Set(std::string_view, JSONNodePtr) {}

void JSONNode::SetValue(std::string_view) {}

void JSONNode::SetToStringPrecisionIfFloat(int) {}

int JSONNode::AsInt() {
    const auto value = JSONNumber::ParseInteger(Value());
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(*value);
}

void JSONNode::SetAsInt(int value) {
    SetValue(std::to_string(value));
}

std::int64_t JSONNode::AsLong() {
    return JSONNumber::ParseInteger(Value()).value_or(0);
}

void JSONNode::SetAsLong(std::int64_t value) {
    SetValue(std::to_string(value));
}

float JSONNode::AsFloat() {
    return JSONNumber::ParseSingle(Value()).value_or(0.0f);
}

void JSONNode::SetAsFloat(float value) {
    SetValue(JSONNumber::RoundTripText(value));
}

double JSONNode::AsDouble() {
    return JSONNumber::ParseFloating(Value()).value_or(0.0);
}

void JSONNode::SetAsDouble(double value) {
    SetValue(JSONNumber::RoundTripText(value));
}

bool JSONNode::AsBool() {
    const std::string value = Value();
    return JSONBool::ParseTruth(value).value_or(!value.empty());
}

void JSONNode::SetAsBool(bool value) {
    SetValue(value ? "true" : "false");
}

JSONNodePtr JSONNode::Remove(std::string_view) {
    return nullptr;
}

JSONNodePtr JSONNode::Remove(int) {
    return nullptr;
}

JSONNodePtr JSONNode::Remove(const JSONNodePtr&) {
    return nullptr;
}

std::vector<JSONNodePtr> JSONNode::Childs() {
    return {};
}

bool JSONNode::ContainsKey(std::string_view) const {
    return false;
}

std::string JSONNode::ToString() const {
    std::string sb;
    WriteToStringBuilder(sb, 0, 0, JSONTextMode::Compact);
    return sb;
}

std::string JSONNode::ToString(std::string_view) const {
    std::string sb;
    WriteToStringBuilder(sb, 0, 0, JSONTextMode::Indent);
    return sb;
}

std::string JSONNode::ToString(int indentStep) const {
    std::string sb;
    WriteToStringBuilder(sb, 0, indentStep, JSONTextMode::Indent);
    return sb;
}

void JSONNode::WriteToStringBuilder(std::string&, int, int, JSONTextMode) const {}

std::shared_ptr<JSONArray> JSONNode::AsArray() {
    return nullptr;
}

std::shared_ptr<JSONClass> JSONNode::AsObject() {
    return nullptr;
}

void JSONNode::Serialize(JSONBinaryWriter&) const {}

void JSONNode::SaveToStream(std::ostream& stream) const {
    const std::string bytes = serialize(*this);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) {
        throw JSONException("JSON SaveToStream: write failed");
    }
}

void JSONNode::SaveToFile(const std::filesystem::path& path) const {
    const std::string bytes = serialize(*this);
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    const std::filesystem::path temporary = temporaryPathFor(path);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::filesystem::remove(temporary, error);
            throw JSONException("JSON SaveToFile: cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw JSONException("JSON SaveToFile: cannot replace " + path.string());
    }
}

std::string JSONNode::SaveToBase64() const {
    return encodeBase64(serialize(*this));
}

JSONNodePtr JSONNode::Parse(std::string_view text) {
    return JSONTextParser::Parse(text);
}

JSONNodePtr JSONNode::Deserialize(JSONBinaryReader& reader) {
    // The reader's source doubles as the document's store; without one the store holds no bytes.
    JSONSource store = reader.Source() ? reader.Source() : std::make_shared<JSONStore>();
    BinaryLoader loader(reader, *store);
    JSONSlot root;
    loader.Read(root, 0);
    store->Seal();
    return root.Node(store);
}

JSONNodePtr JSONNode::LoadFromStream(std::istream& stream) {
    JSONBinaryReader reader(std::make_shared<JSONStore>(readAll(stream)));
    return Deserialize(reader);
}

JSONNodePtr JSONNode::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw JSONException("JSON LoadFromFile: cannot open " + path.string());
    }
    return LoadFromStream(file);
}

JSONNodePtr JSONNode::LoadFromBase64(std::string_view text) {
    JSONBinaryReader reader(std::make_shared<JSONStore>(decodeBase64(text)));
    return Deserialize(reader);
}

} // namespace nolt
