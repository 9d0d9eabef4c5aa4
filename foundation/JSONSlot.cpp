#include "foundation/JSONSlot.h"

#include "foundation/JSONArray.h"
#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONBool.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNull.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONString.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace nolt {
namespace {

void writeTag(JSONBinaryWriter& writer, JSONBinaryTag tag) {
    writer.WriteByte(static_cast<std::uint8_t>(tag));
}

void newLine(std::string& sb, int spaces) {
    sb.push_back('\n');
    sb.append(static_cast<std::size_t>(std::max(spaces, 0)), ' ');
}

} // namespace

JSONArrayBody::JSONArrayBody(std::pmr::memory_resource* arena) : m_List(arena) {}

void JSONArrayBody::Write(std::string& sb, int indent, int step, JSONTextMode mode) const {
    if (isInline) {
        mode = JSONTextMode::Compact;
    }
    sb.push_back('[');
    bool first = true;
    for (const JSONSlot& item : m_List) {
        if (!first) {
            sb.push_back(',');
        }
        first = false;
        if (mode == JSONTextMode::Indent) {
            newLine(sb, indent + step);
        }
        item.Write(sb, indent + step, step, mode);
    }
    if (mode == JSONTextMode::Indent) {
        newLine(sb, indent);
    }
    sb.push_back(']');
}

void JSONArrayBody::Serialize(JSONBinaryWriter& writer) const {
    writer.WriteCount(m_List.size());
    writeTag(writer, JSONBinaryTag::Array);
    writer.WriteInt32(static_cast<std::int32_t>(m_List.size()));
    for (const JSONSlot& item : m_List) {
        item.Serialize(writer);
    }
}

JSONObjectBody::JSONObjectBody() = default;
JSONObjectBody::JSONObjectBody(std::pmr::memory_resource* arena) : m_Dict(arena) {}
JSONObjectBody::JSONObjectBody(JSONObjectBody&&) noexcept = default;
JSONObjectBody& JSONObjectBody::operator=(JSONObjectBody&&) noexcept = default;
JSONObjectBody::~JSONObjectBody() = default;

std::int64_t JSONObjectBody::Find(std::string_view name, JSONKeyIndexPtr& index) const {
    const std::size_t count = m_Dict.size();
    if (count > JSONKeyIndex::kMinMembers) {
        const auto keyAt = [this](std::size_t i) { return m_Dict[i].key.View(); };
        if (!index) {
            index = std::make_unique<JSONKeyIndex>();
            index->Rebuild(count, keyAt);
        }
        return index->Find(name, keyAt);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view key = m_Dict[i].key.View();
        // An empty name may have no bytes at all, which memcmp must not be given.
        if (key.size() == name.size() && (name.empty() || std::memcmp(key.data(), name.data(), name.size()) == 0)) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

std::uint64_t JSONObjectBody::NameBit(std::string_view name) {
    if (name.empty()) {
        return 1;
    }
    const auto first = static_cast<unsigned char>(name.front());
    const auto last = static_cast<unsigned char>(name.back());
    return std::uint64_t{1} << ((name.size() * 7 + first * 3 + last) & 63);
}

JSONSlot& JSONObjectBody::Emplace(JSONKey&& name, std::uint64_t& seen, JSONKeyIndexPtr& index) {
    const std::uint64_t bit = NameBit(name.View());
    if ((seen & bit) != 0) {
        const std::int64_t at = Find(name.View(), index);
        if (at >= 0) {
            JSONSlot& slot = m_Dict[static_cast<std::size_t>(at)].value;
            slot.storage.emplace<std::monostate>();
            return slot;
        }
    }
    seen |= bit;
    return EmplaceNew(std::move(name), index);
}

JSONSlot& JSONObjectBody::EmplaceNew(JSONKey&& name, JSONKeyIndexPtr& index) {
    m_Dict.emplace_back(std::move(name));
    indexAppended(index);
    return m_Dict.back().value;
}

JSONSlot& JSONObjectBody::Put(std::string name, JSONSlot value, JSONKeyIndexPtr& index) {
    const std::int64_t at = Find(name, index);
    if (at >= 0) {
        JSONSlot& slot = m_Dict[static_cast<std::size_t>(at)].value;
        slot = std::move(value);
        return slot;
    }
    return Append(std::move(name), std::move(value), index);
}

JSONSlot& JSONObjectBody::Append(std::string name, JSONSlot value, JSONKeyIndexPtr& index) {
    m_Dict.emplace_back(std::move(name), std::move(value));
    indexAppended(index);
    return m_Dict.back().value;
}

void JSONObjectBody::indexNewest(JSONKeyIndex& index) const {
    const auto keyAt = [this](std::size_t i) { return m_Dict[i].key.View(); };
    index.Append(m_Dict.back().key.View(), m_Dict.size() - 1, keyAt);
}

void JSONObjectBody::Erase(std::size_t position, JSONKeyIndexPtr& index) {
    m_Dict.erase(m_Dict.begin() + static_cast<std::ptrdiff_t>(position));
    // Positions behind the removed member shifted; the next lookup rebuilds.
    index.reset();
}

void JSONObjectBody::Write(std::string& sb, int indent, int step, JSONTextMode mode) const {
    if (isInline) {
        mode = JSONTextMode::Compact;
    }
    sb.push_back('{');
    bool first = true;
    for (const JSONMember& member : m_Dict) {
        if (!first) {
            sb.push_back(',');
        }
        first = false;
        if (mode == JSONTextMode::Indent) {
            newLine(sb, indent + step);
        }
        JSONString::WriteQuoted(sb, member.key.View());
        if (mode == JSONTextMode::Compact) {
            sb.push_back(':');
        } else {
            sb.append(" : ");
        }
        member.value.Write(sb, indent + step, step, mode);
    }
    if (mode == JSONTextMode::Indent) {
        newLine(sb, indent);
    }
    sb.push_back('}');
}

void JSONObjectBody::WriteObjectForm(std::string& sb) const {
    sb.push_back('{');
    bool first = true;
    for (const JSONMember& member : m_Dict) {
        if (!first) {
            sb.append(", ");
        }
        first = false;
        JSONString::WriteQuoted(sb, member.key.View());
        sb.push_back(':');
        member.value.WriteOwnForm(sb);
    }
    sb.push_back('}');
}

void JSONObjectBody::WritePrefixForm(std::string& sb, std::string_view prefix) const {
    const std::string inner = std::string(prefix) + "   ";
    sb.append("{ ");
    bool first = true;
    for (const JSONMember& member : m_Dict) {
        if (!first) {
            sb.append(", ");
        }
        first = false;
        sb.push_back('\n');
        sb.append(inner);
        JSONString::WriteQuoted(sb, member.key.View());
        sb.append(" : ");
        member.value.WritePrefixForm(sb, inner);
    }
    sb.push_back('\n');
    sb.append(prefix);
    sb.push_back('}');
}

void JSONObjectBody::Serialize(JSONBinaryWriter& writer) const {
    writer.WriteCount(m_Dict.size());
    writeTag(writer, JSONBinaryTag::Class);
    writer.WriteInt32(static_cast<std::int32_t>(m_Dict.size()));
    for (const JSONMember& member : m_Dict) {
        writer.WriteString(member.key.View());
        member.value.Serialize(writer);
    }
}

JSONSlot JSONSlot::FromNode(JSONNodePtr node) {
    if (!node) {
        node = JSONNull::CreateOrGet();
    }
    return JSONSlot(Storage(std::move(node)));
}

JSONNodePtr& JSONSlot::Node(const JSONSource& source) {
    if (auto* node = std::get_if<JSONNodePtr>(&storage)) {
        return *node;
    }
    JSONNodePtr created = std::visit(
        [&source](auto& value) -> JSONNodePtr {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return JSONNull::CreateOrGet();
            } else if constexpr (std::is_same_v<T, bool>) {
                return std::make_shared<JSONBool>(value);
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
                return std::make_shared<JSONNumber>(value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return std::make_shared<JSONString>(std::move(value));
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::make_shared<JSONString>(std::string(value));
            } else if constexpr (std::is_same_v<T, JSONArrayBody>) {
                return std::make_shared<JSONArray>(std::move(value), source);
            } else if constexpr (std::is_same_v<T, JSONObjectBody>) {
                return std::make_shared<JSONClass>(std::move(value), source);
            } else {
                return value;
            }
        },
        storage);
    storage = std::move(created);
    return std::get<JSONNodePtr>(storage);
}

const JSONNode* JSONSlot::ExistingNode() const {
    const auto* node = std::get_if<JSONNodePtr>(&storage);
    return node ? node->get() : nullptr;
}

void JSONSlot::Write(std::string& sb, int indent, int step, JSONTextMode mode) const {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                sb.append("null");
            } else if constexpr (std::is_same_v<T, bool>) {
                sb.append(value ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                JSONNumber::FormatInteger(sb, value);
            } else if constexpr (std::is_same_v<T, double>) {
                JSONNumber::FormatFloating(sb, value, JSONNumber::kDefaultPrecision);
            } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
                JSONString::WriteQuoted(sb, value);
            } else if constexpr (std::is_same_v<T, JSONNodePtr>) {
                value->WriteToStringBuilder(sb, indent, step, mode);
            } else {
                value.Write(sb, indent, step, mode);
            }
        },
        storage);
}

void JSONSlot::WriteOwnForm(std::string& sb) const {
    if (const auto* object = std::get_if<JSONObjectBody>(&storage)) {
        object->WriteObjectForm(sb);
    } else if (const auto* node = std::get_if<JSONNodePtr>(&storage)) {
        sb.append((*node)->ToString());
    } else {
        Write(sb, 0, 0, JSONTextMode::Compact);
    }
}

void JSONSlot::WritePrefixForm(std::string& sb, std::string_view prefix) const {
    if (const auto* object = std::get_if<JSONObjectBody>(&storage)) {
        object->WritePrefixForm(sb, prefix);
    } else if (const auto* node = std::get_if<JSONNodePtr>(&storage)) {
        sb.append((*node)->ToString(prefix));
    } else {
        Write(sb, 0, 0, JSONTextMode::Indent);
    }
}

void JSONSlot::Serialize(JSONBinaryWriter& writer) const {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writeTag(writer, JSONBinaryTag::NullValue);
            } else if constexpr (std::is_same_v<T, bool>) {
                writeTag(writer, JSONBinaryTag::BoolValue);
                writer.WriteByte(value ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                writeTag(writer, JSONBinaryTag::LongValue);
                writer.WriteInt64(value);
            } else if constexpr (std::is_same_v<T, double>) {
                writeTag(writer, JSONBinaryTag::DoubleValue);
                writer.WriteDouble(value);
            } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
                writeTag(writer, JSONBinaryTag::Value);
                writer.WriteString(value);
            } else if constexpr (std::is_same_v<T, JSONNodePtr>) {
                value->Serialize(writer);
            } else {
                value.Serialize(writer);
            }
        },
        storage);
}

} // namespace nolt
