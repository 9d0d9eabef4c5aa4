/*
 * Keeps an object's members in m_Dict and hands them out as nodes. The calls that find, add or
 * erase members also pass m_Index, so that the name index can follow the positions. Values sit in
 * slots, and a read turns a slot into a node with the help of m_Source. Removal by name first
 * finds the position and then goes on as removal by index.
 */
#include "foundation/JSONClass.h"

#include "foundation/JSONLazyCreator.h"

#include <random>

namespace nolt {

std::string JSONClass::NewGuid() {
    // One generator per thread, seeded on that thread's first call, so concurrent callers need no
    // lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uint64_t high = random();
    std::uint64_t low = random();
    // Version 4, RFC 4122 variant: the shape of a newly generated GUID.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The top two bits become 10, so the digit after the third hyphen is 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            text.push_back('-');
        }
        const std::uint64_t word = i < 16 ? high : low;
        // Takes the digits from the highest four bits down: i = 0 shifts by 60 and i = 15 by 0,
        // then i = 16 starts again at 60 in the low word.
        const int shift = 60 - 4 * (i % 16);
        text.push_back(kHex[(word >> shift) & 0xF]);
    }
    return text;
}

void JSONClass::Add(std::string_view name, JSONNodePtr node) {
    JSONSlot value = JSONSlot::FromNode(node.Storable());
    // Each add without a name makes a new member, even when the same node is added twice.
    if (name.empty()) {
        m_Dict.Append(NewGuid(), value, m_Index);
        return;
    }
    m_Dict.Put(name, value, m_Index);
}

JSONNodePtr JSONClass::Get(int index) {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_Dict.m_Dict[static_cast<std::size_t>(index)].value.Node(m_Source);
}

// Swaps the value only. Name and position stay as they are, so the index needs no update, and an
// index out of range is ignored and does not append.
void JSONClass::Set(int index, JSONNodePtr value) {
    if (index < 0 || index >= Count()) {
        return;
    }
    JSONSlot& slot = m_Dict.m_Dict[static_cast<std::size_t>(index)].value;
    slot.Release();
    slot = JSONSlot::FromNode(value.Storable());
}

JSONNodePtr JSONClass::Get(std::string_view name) {
    const std::int64_t at = m_Dict.Find(name, m_Index);
    if (at < 0) {
        // A missing name gives a placeholder that holds this object and the name, whereas a bad
        // index gives null.
        return std::make_shared<JSONLazyCreator>(self(), std::string(name));
    }
    return m_Dict.m_Dict[static_cast<std::size_t>(at)].value.Node(m_Source);
}

void JSONClass::Set(std::string_view name, JSONNodePtr value) {
    m_Dict.Put(name, JSONSlot::FromNode(value.Storable()), m_Index);
}

JSONNodePtr JSONClass::Remove(std::string_view name) {
    const std::int64_t at = m_Dict.Find(name, m_Index);
    if (at < 0) {
        return nullptr;
    }
    return Remove(static_cast<int>(at));
}

JSONNodePtr JSONClass::Remove(int index) {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    const auto position = static_cast<std::size_t>(index);
    // The node is taken before the erase, because afterwards this position no longer belongs to
    // the removed member.
    JSONNodePtr removed = m_Dict.m_Dict[position].value.Node(m_Source);
    m_Dict.Erase(position, m_Index);
    return removed;
}

JSONNodePtr JSONClass::Remove(const JSONNodePtr& node) {
    const JSONNode* target = node.Resolved();
    if (target == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_Dict.m_Dict.size(); ++i) {
        // Compares addresses, not contents: a separate node with an equal value does not match,
        // and only the first match is removed.
        if (m_Dict.m_Dict[i].value.ExistingNode() == target) {
            JSONNodePtr removed = m_Dict.m_Dict[i].value.Node(m_Source);
            m_Dict.Erase(i, m_Index);
            return removed;
        }
    }
    return nullptr;
}

std::vector<JSONNodePtr> JSONClass::Childs() {
    std::vector<JSONNodePtr> childs;
    childs.reserve(m_Dict.m_Dict.size());
    for (JSONMember& member : m_Dict.m_Dict) {
        childs.push_back(member.value.Node(m_Source));
    }
    return childs;
}

std::vector<std::pair<std::string, JSONNodePtr>> JSONClass::GetEnumerator() {
    std::vector<std::pair<std::string, JSONNodePtr>> members;
    members.reserve(m_Dict.m_Dict.size());
    for (JSONMember& member : m_Dict.m_Dict) {
        members.emplace_back(std::string(member.Name()), member.value.Node(m_Source));
    }
    return members;
}

std::string JSONClass::ToString() const {
    std::string sb;
    m_Dict.WriteObjectForm(sb);
    return sb;
}

std::string JSONClass::ToString(std::string_view prefix) const {
    std::string sb;
    m_Dict.WritePrefixForm(sb, prefix);
    return sb;
}

void JSONClass::WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const {
    m_Dict.Write(sb, indent, indentStep, mode);
}

std::shared_ptr<JSONClass> JSONClass::AsObject() {
    return std::static_pointer_cast<JSONClass>(shared_from_this());
}

void JSONClass::Serialize(JSONBinaryWriter& writer) const {
    m_Dict.Serialize(writer);
}

} // namespace nolt
