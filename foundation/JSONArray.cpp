/*
 * Keeps the items as slots and turns them into nodes when they are read, passing m_Source along
 * because slot texts may point into it. Writes go the other way, from node to slot. Names play no
 * part in storage or lookup.
 */
#include "foundation/JSONArray.h"

#include "foundation/JSONLazyCreator.h"

namespace nolt {

void JSONArray::Add(std::string_view, JSONNodePtr node) {
    m_List.m_List.push_back(JSONSlot::FromNode(node.Storable()));
}

JSONNodePtr JSONArray::Get(int index) {
    if (index < 0 || index >= Count()) {
        return std::make_shared<JSONLazyCreator>(self());
    }
    return m_List.m_List[static_cast<std::size_t>(index)].Node(m_Source);
}

// An index outside the list, negative ones included, appends: with 3 items, Set(10, v) stores v at
// index 3.
void JSONArray::Set(int index, JSONNodePtr value) {
    JSONSlot slot = JSONSlot::FromNode(value.Storable());
    if (index < 0 || index >= Count()) {
        m_List.m_List.push_back(std::move(slot));
        return;
    }
    JSONSlot& item = m_List.m_List[static_cast<std::size_t>(index)];
    // The old content must be released before the assignment overwrites the slot that holds it.
    item.Release();
    item = slot;
}

JSONNodePtr JSONArray::Get(std::string_view) {
    return std::make_shared<JSONLazyCreator>(self());
}

void JSONArray::Set(std::string_view, JSONNodePtr value) {
    m_List.m_List.push_back(JSONSlot::FromNode(value.Storable()));
}

JSONNodePtr JSONArray::Remove(int index) {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    const auto position = static_cast<std::size_t>(index);
    // The node is taken before the erase, which drops the slot and moves later items down by one.
    JSONNodePtr removed = m_List.m_List[position].Node(m_Source);
    m_List.m_List.erase(position);
    return removed;
}

// Matches by node address, so an equal value held by another node is not removed; no match gives
// null.
JSONNodePtr JSONArray::Remove(const JSONNodePtr& node) {
    const JSONNode* target = node.Resolved();
    if (target == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_List.m_List.size(); ++i) {
        if (m_List.m_List[i].ExistingNode() == target) {
            return Remove(static_cast<int>(i));
        }
    }
    return nullptr;
}

// The vector is separate from the list, so the array can change while a caller walks it.
std::vector<JSONNodePtr> JSONArray::Childs() {
    std::vector<JSONNodePtr> childs;
    childs.reserve(m_List.m_List.size());
    for (JSONSlot& item : m_List.m_List) {
        childs.push_back(item.Node(m_Source));
    }
    return childs;
}

void JSONArray::WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const {
    m_List.Write(sb, indent, indentStep, mode);
}

std::shared_ptr<JSONArray> JSONArray::AsArray() {
    return std::static_pointer_cast<JSONArray>(shared_from_this());
}

void JSONArray::Serialize(JSONBinaryWriter& writer) const {
    m_List.Serialize(writer);
}

} // namespace nolt
