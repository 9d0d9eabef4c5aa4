#include "startup/DocumentReader.h"

#include "foundation/Debuger.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"

#include <limits>
#include <optional>

namespace nolt {

namespace {
// An integer number, or decimal text, that fits T.
template <class T> std::optional<T> integerOf(JSONNode& node) {
    if (!node.IsInterger() && !node.IsString()) {
        return std::nullopt;
    }
    const auto value = JSONNumber::ParseInteger(node.Value());
    if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return static_cast<T>(*value);
}

// The member itself, never a placeholder: reading must not add members to the document.
JSONNodePtr memberOf(JSONClass& record, std::string_view key) {
    return record.ContainsKey(key) ? record.Get(key) : nullptr;
}
} // namespace

template <class T> T DocumentReader::integer(JSONClass& record, std::string_view key, std::string_view scope) {
    const auto member = memberOf(record, key);
    const auto value = member ? integerOf<T>(*member) : std::nullopt;
    if (!value) {
        note(scope, key);
    }
    return value.value_or(0);
}

std::int32_t DocumentReader::Int(JSONClass& record, std::string_view key, std::string_view scope) {
    return integer<std::int32_t>(record, key, scope);
}

std::int64_t DocumentReader::Long(JSONClass& record, std::string_view key, std::string_view scope) {
    return integer<std::int64_t>(record, key, scope);
}

std::string DocumentReader::Text(JSONClass& record, std::string_view key, std::string_view scope) {
    const auto member = memberOf(record, key);
    if (!member || !member->IsString()) {
        note(scope, key);
        return {};
    }
    return member->Value();
}

std::shared_ptr<JSONArray> DocumentReader::Array(JSONClass& record, std::string_view key, std::string_view scope) {
    const auto member = memberOf(record, key);
    auto array = member ? member->AsArray() : nullptr;
    if (!array) {
        note(scope, key);
    }
    return array;
}

std::shared_ptr<JSONClass> DocumentReader::Record(JSONNode& item, std::string_view scope) {
    auto record = item.AsObject();
    if (!record) {
        note(scope, "(item)");
    }
    return record;
}

std::int32_t DocumentReader::Int(JSONNode& item, std::string_view scope) {
    const auto value = integerOf<std::int32_t>(item);
    if (!value) {
        note(scope, "(item)");
    }
    return value.value_or(0);
}

void DocumentReader::Report() const {
    if (noted.empty()) {
        return;
    }
    std::string members;
    for (const auto& [member, times] : noted) {
        members += (members.empty() ? "" : ", ") + member + " x" + std::to_string(times);
    }
    Debuger::Err(document + " has missing or mistyped members, read as absent: " + members);
}

void DocumentReader::note(std::string_view scope, std::string_view key) {
    std::string member(scope);
    member.append(".").append(key);
    ++noted[member];
}

} // namespace nolt
