#pragma once
// Reads the members of one server document as the types the document promises. A member that
// is missing or of another type reads as its absent value (0, "", no array, no object) and is
// noted; Report then logs one error line naming the document and the noted members, so a bad
// document never crashes the reader and never floods the log. Integers are accepted as numbers
// or as decimal text. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace nolt {

class JSONArray;
class JSONClass;
class JSONNode;

class DocumentReader {
public:
    explicit DocumentReader(std::string documentName) : document(std::move(documentName)) {}

    // `scope` names the kind of record the member belongs to, for the error line.
    [[nodiscard]] std::int32_t Int(JSONClass& record, std::string_view key, std::string_view scope);
    [[nodiscard]] std::int64_t Long(JSONClass& record, std::string_view key, std::string_view scope);
    [[nodiscard]] std::string Text(JSONClass& record, std::string_view key, std::string_view scope);
    [[nodiscard]] std::shared_ptr<JSONArray> Array(JSONClass& record, std::string_view key, std::string_view scope);
    // An item of an array that should be a record.
    [[nodiscard]] std::shared_ptr<JSONClass> Record(JSONNode& item, std::string_view scope);
    // An item of an array that should be an integer.
    [[nodiscard]] std::int32_t Int(JSONNode& item, std::string_view scope);

    [[nodiscard]] bool Clean() const { return noted.empty(); }
    // One error line when anything was noted; nothing otherwise.
    void Report() const;

private:
    template <class T> T integer(JSONClass& record, std::string_view key, std::string_view scope);
    void note(std::string_view scope, std::string_view key);

    std::string document;
    // "scope.key" -> how many times it was missing or mistyped.
    std::map<std::string, int, std::less<>> noted;
};

} // namespace nolt
