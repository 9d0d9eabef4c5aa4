/*
 * Supplies the default behaviour of a node and the ways to save and load a tree. By default the
 * container calls do nothing or return null, so callers can use them on any node without knowing
 * its kind. Typed reads parse the text from Value() and typed writes pass text to SetValue(), so a
 * node type that handles text gets the conversions too. Saving collects all bytes in memory before
 * writing, and the load calls wrap their bytes in a JSONStore for the binary reader.
 */
#include "foundation/JSONNode.h"

#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "foundation/Base64.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONBinaryLoader.h"
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONBool.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONTextParser.h"

#include <fstream>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <span>
#include <system_error>

namespace nolt {
namespace {

std::string readAll(std::istream& stream) {
    std::string data{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        throw JSONException("JSON LoadFromStream: read failed");
    }
    return data;
}

std::string serialize(const JSONNode& node) {
    JSONBinaryWriter writer;
    node.Serialize(writer);
    return writer.TakeBytes();
}

} // namespace

// Needs a node that is already owned by a shared_ptr; for one on the stack shared_from_this throws
// std::bad_weak_ptr.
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
    // The range is checked before the cast, so a parsed 3000000000 reads as 0 here and is not
    // wrapped to a negative number, while AsLong returns it whole.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(*value);
}

// The number travels as text, so the node type decides what it means. On a JSONBool, SetAsInt(1)
// passes "1", which is no truth word, and the value becomes false.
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

// Text that is no truth word counts as true unless it is empty: "no" and "0" are true, "" is
// false. JSONBool::SetValue differs, as it takes such text as false.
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

// The prefix has no effect in this default; JSONClass overrides the method and uses it.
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
    // Also catches a stream that had failed before the call, since write then does nothing and the
    // state stays failed.
    if (!stream) {
        throw JSONException("JSON SaveToStream: write failed");
    }
}

void JSONNode::SaveToFile(const std::filesystem::path& path) const {
    // Serializing comes before any file access, so an exception from it leaves an existing file
    // untouched.
    const std::string bytes = serialize(*this);
    std::error_code error;
    if (path.has_parent_path()) {
        // The error code keeps this call from throwing a filesystem error. If the directory is
        // still missing, the write below fails and reports it as a JSONException.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    try {
        engine::File::WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const engine::IoError& e) {
        throw JSONException(std::string("JSON SaveToFile: ") + e.what());
    }
}

std::string JSONNode::SaveToBase64() const {
    return Base64::Encode(serialize(*this));
}

JSONNodePtr JSONNode::Parse(std::string_view text) {
    return JSONTextParser::Parse(text);
}

JSONNodePtr JSONNode::Deserialize(JSONBinaryReader& reader) {
    return JSONBinaryLoader::Load(reader);
}

JSONNodePtr JSONNode::LoadFromStream(std::istream& stream) {
    // Reads to the end of the stream, so nothing is left in it for a later reader. The store is
    // shared because member names may be views into these bytes and need them after the reader is
    // gone.
    JSONBinaryReader reader(std::make_shared<JSONStore>(readAll(stream)));
    return Deserialize(reader);
}

JSONNodePtr JSONNode::LoadFromFile(const std::filesystem::path& path) {
    // Binary mode keeps the platform from translating line ends, which would alter bytes that only
    // look like them.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw JSONException("JSON LoadFromFile: cannot open " + path.string());
    }
    return LoadFromStream(file);
}

JSONNodePtr JSONNode::LoadFromBase64(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) {
        throw JSONException("JSON LoadFromBase64: not valid Base64 text");
    }
    // The decoded bytes are moved into the store, and from here on loading is the same as from a
    // stream.
    JSONBinaryReader reader(std::make_shared<JSONStore>(std::move(*bytes)));
    return Deserialize(reader);
}

} // namespace nolt
