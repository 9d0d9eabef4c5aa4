/*
 * Prints, serializes and converts slots, the compact values that arrays and objects hold in place
 * of full nodes. Output walks the tree by mutual recursion: writeSlot and serializeSlot handle
 * plain values themselves and pass containers to the array and object helpers, which call back for
 * each child. A slot becomes a real node when Node is called and from then on forwards to it.
 * Assigning a slot neither duplicates nor frees what it points to, so just one copy may be
 * released. Object lookups share a key index that the caller keeps and that must follow changes to
 * the member list.
 */
#include "foundation/JSONSlot.h"

#include "foundation/JSONArray.h"
#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONBool.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNull.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONString.h"

#include <algorithm>

namespace nolt {
namespace {

void writeTag(JSONBinaryWriter& writer, JSONBinaryTag tag) {
    writer.WriteByte(static_cast<std::uint8_t>(tag));
}

void newLine(std::string& sb, int spaces) {
    sb.push_back('\n');
    // A negative count would turn into a huge size when cast, so it is raised to 0 first.
    sb.append(static_cast<std::size_t>(std::max(spaces, 0)), ' ');
}

// Inlined into the container loops, so that only nested containers cost a call.
[[gnu::always_inline]] inline void writeSlot(const JSONSlot& slot, std::string& sb, int indent, int step,
                                             JSONTextMode mode);
void serializeSlot(const JSONSlot& slot, JSONBinaryWriter& writer);

// indent is the column of the closing bracket, and children start at indent + step. An inline
// array switches to Compact for its whole subtree, since the changed mode is handed down to the
// children.
void writeArray(std::span<const JSONSlot> items, bool isInline, std::string& sb, int indent, int step,
                JSONTextMode mode) {
    if (isInline) {
        mode = JSONTextMode::Compact;
    }
    sb.push_back('[');
    bool first = true;
    for (const JSONSlot& item : items) {
        if (!first) {
            sb.push_back(',');
        }
        first = false;
        if (mode == JSONTextMode::Indent) {
            newLine(sb, indent + step);
        }
        writeSlot(item, sb, indent + step, step, mode);
    }
    if (mode == JSONTextMode::Indent) {
        newLine(sb, indent);
    }
    sb.push_back(']');
}

void writeObject(std::span<const JSONMember> members, bool isInline, std::string& sb, int indent, int step,
                 JSONTextMode mode) {
    if (isInline) {
        mode = JSONTextMode::Compact;
    }
    sb.push_back('{');
    bool first = true;
    for (const JSONMember& member : members) {
        if (!first) {
            sb.push_back(',');
        }
        first = false;
        if (mode == JSONTextMode::Indent) {
            newLine(sb, indent + step);
        }
        JSONString::WriteQuoted(sb, member.Name());
        // Modes other than Compact get the spaced colon, even when they add no line breaks.
        if (mode == JSONTextMode::Compact) {
            sb.push_back(':');
        } else {
            sb.append(" : ");
        }
        writeSlot(member.value, sb, indent + step, step, mode);
    }
    if (mode == JSONTextMode::Indent) {
        newLine(sb, indent);
    }
    sb.push_back('}');
}

// Object members nested directly in objects keep the ", " separator through WriteOwnForm, but an
// array slot switches to compact text. The result can look like {"a":1, "b":[{"c":1,"d":2}]}.
void writeObjectForm(std::span<const JSONMember> members, std::string& sb) {
    sb.push_back('{');
    bool first = true;
    for (const JSONMember& member : members) {
        if (!first) {
            sb.append(", ");
        }
        first = false;
        JSONString::WriteQuoted(sb, member.Name());
        sb.push_back(':');
        member.value.WriteOwnForm(sb);
    }
    sb.push_back('}');
}

void writePrefixForm(std::span<const JSONMember> members, std::string& sb, std::string_view prefix) {
    // Each nested object adds three spaces to the prefix it was given, while its closing brace
    // returns to the original prefix.
    const std::string inner = std::string(prefix) + "   ";
    sb.append("{ ");
    bool first = true;
    for (const JSONMember& member : members) {
        if (!first) {
            sb.append(", ");
        }
        first = false;
        sb.push_back('\n');
        sb.append(inner);
        JSONString::WriteQuoted(sb, member.Name());
        sb.append(" : ");
        member.value.WritePrefixForm(sb, inner);
    }
    sb.push_back('\n');
    sb.append(prefix);
    sb.push_back('}');
}

// The element count goes ahead of the elements, so no end marker is written, and a nested array or
// object simply stands in its element's place.
void serializeArray(std::span<const JSONSlot> items, JSONBinaryWriter& writer) {
    writer.WriteCount(items.size());
    writeTag(writer, JSONBinaryTag::Array);
    writer.WriteInt32(static_cast<std::int32_t>(items.size()));
    for (const JSONSlot& item : items) {
        serializeSlot(item, writer);
    }
}

void serializeObject(std::span<const JSONMember> members, JSONBinaryWriter& writer) {
    writer.WriteCount(members.size());
    writeTag(writer, JSONBinaryTag::Class);
    writer.WriteInt32(static_cast<std::int32_t>(members.size()));
    // Members go out in stored order, each name directly before its value; unlike the value, the
    // name carries no tag.
    for (const JSONMember& member : members) {
        writer.WriteString(member.Name());
        serializeSlot(member.value, writer);
    }
}

inline void writeSlot(const JSONSlot& slot, std::string& sb, int indent, int step, JSONTextMode mode) {
    switch (slot.GetKind()) {
    case JSONSlot::Kind::Null:
        sb.append("null");
        return;
    case JSONSlot::Kind::Bool:
        sb.append(slot.AsBool() ? "true" : "false");
        return;
    case JSONSlot::Kind::Integer:
        JSONNumber::FormatInteger(sb, slot.AsInteger());
        return;
    case JSONSlot::Kind::Floating:
        // A slot has no precision of its own. A number with a changed precision has to live in a
        // node, which then prints itself.
        JSONNumber::FormatFloating(sb, slot.AsFloating(), JSONNumber::kDefaultPrecision);
        return;
    case JSONSlot::Kind::ShortText:
    case JSONSlot::Kind::Text:
        JSONString::WriteQuoted(sb, slot.Text());
        return;
    case JSONSlot::Kind::Array:
        writeArray(slot.Items(), slot.IsInline(), sb, indent, step, mode);
        return;
    case JSONSlot::Kind::Object:
        writeObject(slot.Members(), slot.IsInline(), sb, indent, step, mode);
        return;
    case JSONSlot::Kind::Node:
        // Dereferenced without a test, which relies on the box holding a node; FromNode replaces
        // an empty reference with the null node for this reason.
        slot.ExistingNode()->WriteToStringBuilder(sb, indent, step, mode);
        return;
    }
}

// Null and number slots produce the same tag and payload as JSONNull and JSONNumber do, so turning
// such a slot into a node does not change the bytes.
void serializeSlot(const JSONSlot& slot, JSONBinaryWriter& writer) {
    switch (slot.GetKind()) {
    case JSONSlot::Kind::Null:
        writeTag(writer, JSONBinaryTag::NullValue);
        return;
    case JSONSlot::Kind::Bool:
        writeTag(writer, JSONBinaryTag::BoolValue);
        writer.WriteByte(slot.AsBool() ? 1 : 0);
        return;
    case JSONSlot::Kind::Integer:
        writeTag(writer, JSONBinaryTag::LongValue);
        writer.WriteInt64(slot.AsInteger());
        return;
    case JSONSlot::Kind::Floating:
        writeTag(writer, JSONBinaryTag::DoubleValue);
        writer.WriteDouble(slot.AsFloating());
        return;
    case JSONSlot::Kind::ShortText:
    case JSONSlot::Kind::Text:
        writeTag(writer, JSONBinaryTag::Value);
        writer.WriteString(slot.Text());
        return;
    case JSONSlot::Kind::Array:
        serializeArray(slot.Items(), writer);
        return;
    case JSONSlot::Kind::Object:
        serializeObject(slot.Members(), writer);
        return;
    case JSONSlot::Kind::Node:
        slot.ExistingNode()->Serialize(writer);
        return;
    }
}

} // namespace

void JSONSlot::tooLarge() {
    throw JSONException("JSON text or container larger than 4 GiB");
}

// Short text is stored without a heap block; longer text is copied, so the caller's buffer may go
// away afterwards. The size is checked before allocating because a slot's text length is limited
// to 32 bits.
JSONSlot JSONSlot::Owned(std::string_view text) {
    JSONSlot slot;
    if (shortText(text, slot)) {
        return slot;
    }
    if (text.size() > UINT32_MAX) {
        tooLarge();
    }
    char* copy = std::allocator<char>().allocate(text.size());
    std::memcpy(copy, text.data(), text.size());
    return pointer(Kind::Text, copy, text.size(), kOwned);
}

JSONSlot JSONSlot::FromNode(JSONNodePtr node) {
    if (!node) {
        node = JSONNull::CreateOrGet();
    }
    // The shared pointer itself is moved to the heap, and the slot takes over that box. Until
    // Release destroys it, the box holds one reference to the node.
    return pointer(Kind::Node, std::make_unique<JSONNodePtr>(std::move(node)).release(), 0, kOwned);
}

void JSONSlot::Release() {
    // Values and borrowed data have nothing to free and are only cleared. Short text is named
    // separately because it has no heap block to give back.
    if ((flags() & kOwned) == 0 || GetKind() == Kind::ShortText) {
        *this = JSONSlot();
        return;
    }
    if (GetKind() == Kind::Node) {
        std::unique_ptr<JSONNodePtr>{box()}.reset();
    } else {
        // std::allocator must get back the same count that Owned allocated, which is the size
        // stored in the slot.
        std::allocator<char>().deallocate(const_cast<char*>(load<const char*>()), Size());
    }
    *this = JSONSlot();
}

// Converts the slot in place on the first call, so later calls return the same node and changes
// made through it stay visible. The returned reference points into the heap box and is valid until
// the slot is released. Plain values can be overwritten directly, since they are read before the
// assignment and own no memory.
JSONNodePtr& JSONSlot::Node(const JSONSource& source) {
    switch (GetKind()) {
    case Kind::Node:
        return *box();
    case Kind::Null:
        *this = FromNode(JSONNull::CreateOrGet());
        break;
    case Kind::Bool:
        *this = FromNode(std::make_shared<JSONBool>(AsBool()));
        break;
    case Kind::Integer:
        *this = FromNode(std::make_shared<JSONNumber>(AsInteger()));
        break;
    case Kind::Floating:
        *this = FromNode(std::make_shared<JSONNumber>(AsFloating()));
        break;
    case Kind::ShortText:
    case Kind::Text:
        // A heap text of this slot is given back once the node holds its copy.
        {
            // This copy keeps the old text pointer reachable after the slot is overwritten.
            // Releasing first would leave the new string node copying from freed memory.
            JSONSlot text = *this;
            *this = FromNode(std::make_shared<JSONString>(std::string(text.Text())));
            text.Release();
        }
        break;
    // Only this level becomes a node; its children stay slots until they are asked for. source
    // goes along because a container node keeps the document's memory alive, and the inline flag
    // is carried over so that the layout stays the same.
    case Kind::Array:
        *this = FromNode(std::make_shared<JSONArray>(JSONArrayBody{JSONList<JSONSlot>(Items()), IsInline()}, source));
        break;
    case Kind::Object:
        *this =
            FromNode(std::make_shared<JSONClass>(JSONObjectBody{JSONList<JSONMember>(Members()), IsInline()}, source));
        break;
    }
    return *box();
}

JSONNodePtr JSONSlot::TakeNode(const JSONSource& source) {
    // The node is copied out before Release destroys the box, so at least one reference remains
    // throughout.
    JSONNodePtr node = Node(source);
    Release();
    return node;
}

// Does not convert: a slot that has not become a node gives null, whatever value it holds.
const JSONNode* JSONSlot::ExistingNode() const {
    return GetKind() == Kind::Node ? box()->get() : nullptr;
}

void JSONSlot::Write(std::string& sb, int indent, int step, JSONTextMode mode) const {
    writeSlot(*this, sb, indent, step, mode);
}

void JSONSlot::WriteOwnForm(std::string& sb) const {
    switch (GetKind()) {
    case Kind::Object:
        writeObjectForm(Members(), sb);
        return;
    case Kind::Node:
        sb.append((*box())->ToString());
        return;
    // Arrays and plain values have no separate form here and are printed as compact text.
    default:
        Write(sb, 0, 0, JSONTextMode::Compact);
        return;
    }
}

void JSONSlot::WritePrefixForm(std::string& sb, std::string_view prefix) const {
    switch (GetKind()) {
    case Kind::Object:
        writePrefixForm(Members(), sb, prefix);
        return;
    case Kind::Node:
        sb.append((*box())->ToString(prefix));
        return;
    default:
        // With indent and step both 0, an array breaks its lines but adds no spaces, so its
        // elements start in the first column whatever the prefix.
        Write(sb, 0, 0, JSONTextMode::Indent);
        return;
    }
}

void JSONSlot::Serialize(JSONBinaryWriter& writer) const {
    serializeSlot(*this, writer);
}

void JSONArrayBody::Write(std::string& sb, int indent, int step, JSONTextMode mode) const {
    writeArray(m_List.View(), isInline, sb, indent, step, mode);
}

// The inline flag affects text layout only and is not written to the binary form.
void JSONArrayBody::Serialize(JSONBinaryWriter& writer) const {
    serializeArray(m_List.View(), writer);
}

// Returns the position of the name, or -1. Small objects are scanned in order, so the first of
// several equal names wins. Above kMinMembers the index is built on the first lookup and reused,
// which is why changes to the members must update or drop it.
std::int64_t JSONObjectBody::FindIn(std::span<const JSONMember> members, std::string_view name,
                                    JSONKeyIndexPtr& index) {
    const std::size_t count = members.size();
    if (count > JSONKeyIndex::kMinMembers) {
        const auto keyAt = [members](std::size_t i) { return members[i].Name(); };
        if (!index) {
            index = std::make_unique<JSONKeyIndex>();
            index->Rebuild(count, keyAt);
        }
        return index->Find(name, keyAt);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view key = members[i].Name();
        // An empty name may have no bytes at all, which memcmp must not be given.
        if (key.size() == name.size() && (name.empty() || std::memcmp(key.data(), name.data(), name.size()) == 0)) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

// Takes over value. An existing member keeps its name and position, so replacing a value does not
// alter the output order and leaves the index valid.
void JSONObjectBody::Put(std::string_view name, JSONSlot value, JSONKeyIndexPtr& index) {
    const std::int64_t at = Find(name, index);
    if (at < 0) {
        Append(name, value, index);
        return;
    }
    JSONSlot& slot = m_Dict[static_cast<std::size_t>(at)].value;
    // The old content must be freed before the assignment, which would otherwise overwrite the
    // only pointer to it.
    slot.Release();
    slot = value;
}

// Does not look for an existing member of that name; Put does so before calling. The name is
// copied, so the caller's text need not outlive the call.
void JSONObjectBody::Append(std::string_view name, JSONSlot value, JSONKeyIndexPtr& index) {
    m_Dict.push_back(JSONMember{JSONSlot::Owned(name), value});
    // The member is already in the list at this point, so keyAt can read it at the position being
    // added. Without an index there is nothing to update, as a later lookup builds one from the
    // full list.
    if (index) {
        const auto keyAt = [this](std::size_t i) { return m_Dict[i].Name(); };
        index->Append(name, m_Dict.size() - 1, keyAt);
    }
}

void JSONObjectBody::Erase(std::size_t position, JSONKeyIndexPtr& index) {
    m_Dict.erase(position);
    // Positions behind the removed member shifted; the next lookup rebuilds.
    index.reset();
}

void JSONObjectBody::Write(std::string& sb, int indent, int step, JSONTextMode mode) const {
    writeObject(m_Dict.View(), isInline, sb, indent, step, mode);
}

// Unlike Write, this form and the prefix form ignore the object's own inline flag.
void JSONObjectBody::WriteObjectForm(std::string& sb) const {
    writeObjectForm(m_Dict.View(), sb);
}

void JSONObjectBody::WritePrefixForm(std::string& sb, std::string_view prefix) const {
    writePrefixForm(m_Dict.View(), sb, prefix);
}

void JSONObjectBody::Serialize(JSONBinaryWriter& writer) const {
    serializeObject(m_Dict.View(), writer);
}

} // namespace nolt
