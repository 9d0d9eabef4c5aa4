/*
 * Stands in for an absent member until something has to be stored, then creates the real node and
 * forwards to it. Methods test stored first, and once it is set they pass the call on. Before
 * that, plain queries answer as empty and lookups return further placeholders, so a chain of
 * lookups changes nothing. Writes, typed reads and requests for an array or object go through
 * store(), which attaches the new node to the container.
 */
#include "foundation/JSONLazyCreator.h"

#include "foundation/JSONArray.h"
#include "foundation/JSONBool.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"

namespace nolt {

// Containers come into being from the outside in. For root["a"]["b"] set to 5 on an empty object,
// the placeholder for b adds the number to the placeholder for a. That one has nothing stored yet,
// so it first adds a new object to root under "a" and then puts "b" into it.
template <class T> std::shared_ptr<T> JSONLazyCreator::store(std::shared_ptr<T> value) {
    // The flag decides, not the text of m_Key. An empty key is still a key and goes to Add, where
    // a JSONClass replaces it with a generated name.
    if (hasKey) {
        m_Node->Add(m_Key, value);
    } else {
        // A position past the end: an array, or a placeholder that becomes one, appends.
        m_Node->Set(-1, value);
    }
    stored = value;
    // The container is needed just once. Dropping it here means this placeholder no longer keeps
    // it alive, and later calls do not read it because they see stored first.
    m_Node = nullptr;
    return value;
}

bool JSONLazyCreator::Inline() const {
    return stored ? stored->Inline() : false;
}

void JSONLazyCreator::SetInline(bool value) {
    if (stored) {
        stored->SetInline(value);
    }
}

void JSONLazyCreator::Add(std::string_view name, JSONNodePtr node) {
    if (stored) {
        stored->Add(name, std::move(node));
        return;
    }
    store(std::make_shared<JSONClass>())->Add(name, std::move(node));
}

JSONNodePtr JSONLazyCreator::Get(int index) {
    if (stored) {
        return stored->Get(index);
    }
    // The new placeholder holds this one, which keeps the whole chain alive until a value is
    // stored. The index is not recorded, so Get(7) also stands for an item to append.
    return std::make_shared<JSONLazyCreator>(self());
}

void JSONLazyCreator::Set(int index, JSONNodePtr value) {
    if (stored) {
        stored->Set(index, std::move(value));
        return;
    }
    // With nothing stored the index is dropped: Set(5, x) creates an array and adds x to it, with
    // no filler items before it.
    store(std::make_shared<JSONArray>())->Add(std::move(value));
}

JSONNodePtr JSONLazyCreator::Get(std::string_view name) {
    if (stored) {
        return stored->Get(name);
    }
    return std::make_shared<JSONLazyCreator>(self(), std::string(name));
}

void JSONLazyCreator::Set(std::string_view name, JSONNodePtr value) {
    if (stored) {
        stored->Set(name, std::move(value));
        return;
    }
    store(std::make_shared<JSONClass>())->Add(name, std::move(value));
}

std::string JSONLazyCreator::Value() const {
    return stored ? stored->Value() : std::string();
}

void JSONLazyCreator::SetValue(std::string_view value) {
    if (stored) {
        stored->SetValue(value);
    }
}

int JSONLazyCreator::Count() const {
    return stored ? stored->Count() : 0;
}

bool JSONLazyCreator::IsNull() const {
    return stored && stored->IsNull();
}

bool JSONLazyCreator::IsFloat() const {
    return stored && stored->IsFloat();
}

bool JSONLazyCreator::IsInterger() const {
    return stored && stored->IsInterger();
}

bool JSONLazyCreator::IsBoolean() const {
    return stored && stored->IsBoolean();
}

bool JSONLazyCreator::IsString() const {
    return stored && stored->IsString();
}

void JSONLazyCreator::SetToStringPrecisionIfFloat(int precision) {
    if (stored) {
        stored->SetToStringPrecisionIfFloat(precision);
    }
}

// Reading has a side effect here. The first call puts a 0 into the container, so the member exists
// afterwards and shows up in its count and its text. The other typed reads do the same with their
// own default.
int JSONLazyCreator::AsInt() {
    if (stored) {
        return stored->AsInt();
    }
    store(std::make_shared<JSONNumber>(0));
    return 0;
}

void JSONLazyCreator::SetAsInt(int value) {
    if (stored) {
        stored->SetAsInt(value);
        return;
    }
    store(std::make_shared<JSONNumber>(value));
}

std::int64_t JSONLazyCreator::AsLong() {
    if (stored) {
        return stored->AsLong();
    }
    store(std::make_shared<JSONNumber>(0));
    return 0;
}

void JSONLazyCreator::SetAsLong(std::int64_t value) {
    if (stored) {
        stored->SetAsLong(value);
        return;
    }
    store(std::make_shared<JSONNumber>(value));
}

float JSONLazyCreator::AsFloat() {
    if (stored) {
        return stored->AsFloat();
    }
    store(std::make_shared<JSONNumber>(0));
    return 0.0f;
}

void JSONLazyCreator::SetAsFloat(float value) {
    if (stored) {
        stored->SetAsFloat(value);
        return;
    }
    store(std::make_shared<JSONNumber>(value));
}

double JSONLazyCreator::AsDouble() {
    if (stored) {
        return stored->AsDouble();
    }
    store(std::make_shared<JSONNumber>(0));
    return 0.0;
}

void JSONLazyCreator::SetAsDouble(double value) {
    if (stored) {
        stored->SetAsDouble(value);
        return;
    }
    store(std::make_shared<JSONNumber>(value));
}

bool JSONLazyCreator::AsBool() {
    if (stored) {
        return stored->AsBool();
    }
    store(std::make_shared<JSONBool>(false));
    return false;
}

void JSONLazyCreator::SetAsBool(bool value) {
    if (stored) {
        stored->SetAsBool(value);
        return;
    }
    store(std::make_shared<JSONBool>(value));
}

// Removing from a placeholder that has stored nothing gives null and does not create a container.
JSONNodePtr JSONLazyCreator::Remove(std::string_view name) {
    return stored ? stored->Remove(name) : nullptr;
}

JSONNodePtr JSONLazyCreator::Remove(int index) {
    return stored ? stored->Remove(index) : nullptr;
}

JSONNodePtr JSONLazyCreator::Remove(const JSONNodePtr& node) {
    return stored ? stored->Remove(node) : nullptr;
}

std::vector<JSONNodePtr> JSONLazyCreator::Childs() {
    return stored ? stored->Childs() : std::vector<JSONNodePtr>();
}

bool JSONLazyCreator::ContainsKey(std::string_view name) const {
    return stored && stored->ContainsKey(name);
}

std::string JSONLazyCreator::ToString() const {
    return stored ? stored->ToString() : "null";
}

std::string JSONLazyCreator::ToString(std::string_view prefix) const {
    return stored ? stored->ToString(prefix) : "null";
}

void JSONLazyCreator::WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const {
    if (stored) {
        stored->WriteToStringBuilder(sb, indent, indentStep, mode);
        return;
    }
    sb.append("null");
}

// Asking is enough to create: the empty array is in the container when this returns. Once a node
// is stored, its own AsArray answers, so a placeholder that has become an object does not turn
// into an array.
std::shared_ptr<JSONArray> JSONLazyCreator::AsArray() {
    if (stored) {
        return stored->AsArray();
    }
    return store(std::make_shared<JSONArray>());
}

std::shared_ptr<JSONClass> JSONLazyCreator::AsObject() {
    if (stored) {
        return stored->AsObject();
    }
    return store(std::make_shared<JSONClass>());
}

void JSONLazyCreator::Serialize(JSONBinaryWriter& writer) const {
    if (stored) {
        stored->Serialize(writer);
    }
}

} // namespace nolt
