#pragma once
// The abstract JSON node. Every operation is defined on every kind: reading a member that is not
// there yields a placeholder that equals null and becomes a real member when something is stored
// through it. Nodes always live in shared pointers (JSONNodePtr); containers own their children.
// A tree belongs to one thread at a time. Text parsing, binary loading and the file, stream and
// Base64 forms throw JSONException on failure. A parsed or loaded document keeps its arena, and a
// loaded one its bytes (JSONStore), for as long as any of its containers lives.

#include "foundation/JSONNodePtr.h"
#include "foundation/JSONTextMode.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class JSONArray;
class JSONBinaryReader;
class JSONBinaryWriter;
class JSONClass;

class JSONNode : public std::enable_shared_from_this<JSONNode> {
public:
    // "//" outside quotes starts a comment to the end of the line.
    static inline bool allowLineComments = true;
    // Parsing and binary loading refuse documents nested deeper than this.
    static constexpr int kMaxDepth = 1000;

    JSONNode() = default;
    JSONNode(const JSONNode&) = delete;
    JSONNode& operator=(const JSONNode&) = delete;
    virtual ~JSONNode() = default;

    [[nodiscard]] virtual bool Inline() const { return false; }
    virtual void SetInline(bool value);

    virtual void Add(std::string_view name, JSONNodePtr node);
    void Add(JSONNodePtr node) { Add(std::string_view(), std::move(node)); }

    // Indexers: Get/Set by position and by name; operator[] is the reading indexer.
    [[nodiscard]] virtual JSONNodePtr Get(int index);
    virtual void Set(int index, JSONNodePtr value);
    [[nodiscard]] virtual JSONNodePtr Get(std::string_view name);
    virtual void Set(std::string_view name, JSONNodePtr value);
    [[nodiscard]] JSONNodePtr operator[](int index) { return Get(index); }
    [[nodiscard]] JSONNodePtr operator[](std::string_view name) { return Get(name); }

    [[nodiscard]] virtual std::string Value() const { return {}; }
    virtual void SetValue(std::string_view value);

    [[nodiscard]] virtual int Count() const { return 0; }
    [[nodiscard]] virtual bool IsNull() const { return false; }
    [[nodiscard]] virtual bool IsFloat() const { return false; }
    [[nodiscard]] virtual bool IsInterger() const { return false; }
    [[nodiscard]] virtual bool IsBoolean() const { return false; }
    [[nodiscard]] virtual bool IsString() const { return false; }

    virtual void SetToStringPrecisionIfFloat(int precision);

    // Typed reads; a placeholder stores the default it returns.
    [[nodiscard]] virtual int AsInt();
    virtual void SetAsInt(int value);
    [[nodiscard]] virtual std::int64_t AsLong();
    virtual void SetAsLong(std::int64_t value);
    [[nodiscard]] virtual float AsFloat();
    virtual void SetAsFloat(float value);
    [[nodiscard]] virtual double AsDouble();
    virtual void SetAsDouble(double value);
    [[nodiscard]] virtual bool AsBool();
    virtual void SetAsBool(bool value);

    virtual JSONNodePtr Remove(std::string_view name);
    JSONNodePtr Remove(const char* name) { return Remove(std::string_view(name)); }
    JSONNodePtr Remove(const std::string& name) { return Remove(std::string_view(name)); }
    virtual JSONNodePtr Remove(int index);
    virtual JSONNodePtr Remove(const JSONNodePtr& node);

    [[nodiscard]] virtual std::vector<JSONNodePtr> Childs();
    [[nodiscard]] virtual bool ContainsKey(std::string_view name) const;

    // Compact text; an object prints its own ", "-joined form.
    [[nodiscard]] virtual std::string ToString() const;
    // Indented text with step 0; an object prints its prefixed multi-line form.
    [[nodiscard]] virtual std::string ToString(std::string_view prefix) const;
    [[nodiscard]] std::string ToString(const char* prefix) const { return ToString(std::string_view(prefix)); }
    // Indented text with the given step.
    [[nodiscard]] std::string ToString(int indentStep) const;
    virtual void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const;

    [[nodiscard]] virtual std::shared_ptr<JSONArray> AsArray();
    [[nodiscard]] virtual std::shared_ptr<JSONClass> AsObject();

    // Binary storage form of this node and its children.
    virtual void Serialize(JSONBinaryWriter& writer) const;
    void SaveToStream(std::ostream& stream) const;
    // Writes the whole document to a temporary file beside `path`, then renames it over `path`.
    void SaveToFile(const std::filesystem::path& path) const;
    [[nodiscard]] std::string SaveToBase64() const;

    [[nodiscard]] static JSONNodePtr Parse(std::string_view text);
    [[nodiscard]] static JSONNodePtr Deserialize(JSONBinaryReader& reader);
    // Reads the rest of the stream and loads the node at its start.
    [[nodiscard]] static JSONNodePtr LoadFromStream(std::istream& stream);
    [[nodiscard]] static JSONNodePtr LoadFromFile(const std::filesystem::path& path);
    [[nodiscard]] static JSONNodePtr LoadFromBase64(std::string_view text);

protected:
    // This node as a shared reference, for placeholders that point back at their container.
    [[nodiscard]] JSONNodePtr self();
};

} // namespace nolt
