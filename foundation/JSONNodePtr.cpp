/*
 * Turns C++ text into string or null nodes, forwards indexing to the held node and decides when
 * two references are equal. A comparison first settles the null cases through CountsAsNull, then
 * looks at the node that Resolved returns, so a filled placeholder compares as the node it stored.
 * Only after that does the kind of the left node choose what is compared. Storable uses the same
 * two steps to pick the node that a container should keep.
 */
#include "foundation/JSONNodePtr.h"

#include "foundation/JSONBool.h"
#include "foundation/JSONException.h"
#include "foundation/JSONLazyCreator.h"
#include "foundation/JSONNull.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONString.h"

#include <cmath>
#include <limits>

namespace nolt {
namespace {

// The shared first step of the numeric comparisons: it gives null for whatever counts as null and
// for nodes of other kinds, so a string node "5" does not equal the number 5.
const JSONNumber* numberOf(const JSONNodePtr& node) {
    if (node.CountsAsNull()) {
        return nullptr;
    }
    return dynamic_cast<const JSONNumber*>(node.Resolved());
}

// Stops an empty reference before node is dereferenced. The null node passes, because it is a real
// object with its own Get.
void requireNode(const JSONNodePtr& node) {
    if (!node) {
        throw JSONException("JSON: indexing an absent node");
    }
}

} // namespace

JSONNodePtr::JSONNodePtr(const char* text) {
    // Building a std::string from a null pointer is undefined, so this case must be caught before
    // the string node is made.
    if (text == nullptr) {
        node = JSONNull::CreateOrGet();
        return;
    }
    node = std::make_shared<JSONString>(std::string(text));
}

JSONNodePtr::JSONNodePtr(std::string_view text) : node(std::make_shared<JSONString>(std::string(text))) {}

JSONNodePtr::JSONNodePtr(const std::string& text) : node(std::make_shared<JSONString>(text)) {}

JSONNodePtr::JSONNodePtr(std::string&& text) : node(std::make_shared<JSONString>(std::move(text))) {}

JSONNodePtr JSONNodePtr::operator[](std::string_view name) const {
    requireNode(*this);
    return node->Get(name);
}

JSONNodePtr JSONNodePtr::operator[](int index) const {
    requireNode(*this);
    return node->Get(index);
}

const JSONNode* JSONNodePtr::Resolved() const {
    if (const auto* lazy = dynamic_cast<const JSONLazyCreator*>(node.get())) {
        // An unfilled placeholder falls through and is returned itself, which is how CountsAsNull
        // recognises it.
        if (lazy->Stored()) {
            return lazy->Stored().get();
        }
    }
    return node.get();
}

bool JSONNodePtr::CountsAsNull() const {
    const JSONNode* resolved = Resolved();
    return resolved == nullptr || dynamic_cast<const JSONNull*>(resolved) != nullptr ||
           dynamic_cast<const JSONLazyCreator*>(resolved) != nullptr;
}

JSONNodePtr JSONNodePtr::Storable() const {
    if (CountsAsNull()) {
        return JSONNull::CreateOrGet();
    }
    // Whatever counts as null has already left above, so a placeholder seen here has a stored node
    // to give.
    if (const auto* lazy = dynamic_cast<const JSONLazyCreator*>(node.get())) {
        return lazy->Stored();
    }
    return *this;
}

bool JSONNodePtr::EqualsNode(const JSONNodePtr& left, const JSONNodePtr& right) {
    // The same node equals itself whatever it holds, even a number whose value is NaN.
    if (left.get() == right.get()) {
        return true;
    }
    const bool leftNull = left.CountsAsNull();
    const bool rightNull = right.CountsAsNull();
    // Must come before the casts below: past this point both sides resolve to real nodes that are
    // neither null nor placeholders.
    if (leftNull || rightNull) {
        return leftNull && rightNull;
    }
    const JSONNode* a = left.Resolved();
    const JSONNode* b = right.Resolved();
    if (a == b) {
        return true;
    }
    if (const auto* text = dynamic_cast<const JSONString*>(a)) {
        const auto* other = dynamic_cast<const JSONString*>(b);
        return other != nullptr && other->m_Data == text->m_Data;
    }
    if (const auto* truth = dynamic_cast<const JSONBool*>(a)) {
        const auto* other = dynamic_cast<const JSONBool*>(b);
        return other != nullptr && other->m_Data == truth->m_Data;
    }
    if (const auto* number = dynamic_cast<const JSONNumber*>(a)) {
        const auto* other = dynamic_cast<const JSONNumber*>(b);
        // Two number nodes must share a form to be equal, so a node holding 3 differs from a node
        // holding 3.0. Comparing either node with the plain C++ value 3 gives true, because
        // EqualsInteger converts.
        if (other == nullptr || other->isFloat != number->isFloat) {
            return false;
        }
        return number->isFloat ? number->data == other->data : number->data2 == other->data2;
    }
    // Nodes of the remaining kinds, such as arrays, were equal only if the identity test above
    // matched; their contents are not compared.
    return false;
}

bool JSONNodePtr::EqualsText(const JSONNodePtr& left, std::string_view text) {
    if (left.CountsAsNull()) {
        return false;
    }
    const auto* node = dynamic_cast<const JSONString*>(left.Resolved());
    return node != nullptr && node->m_Data == text;
}

bool JSONNodePtr::EqualsBool(const JSONNodePtr& left, bool value) {
    if (left.CountsAsNull()) {
        return false;
    }
    const auto* node = dynamic_cast<const JSONBool*>(left.Resolved());
    return node != nullptr && node->m_Data == value;
}

bool JSONNodePtr::EqualsInteger(const JSONNodePtr& left, std::int64_t value) {
    const JSONNumber* number = numberOf(left);
    if (number == nullptr) {
        return false;
    }
    return number->isFloat ? number->data == static_cast<double>(value) : number->data2 == value;
}

bool JSONNodePtr::EqualsUnsigned(const JSONNodePtr& left, std::uint64_t value) {
    const JSONNumber* number = numberOf(left);
    if (number == nullptr) {
        return false;
    }
    if (number->isFloat) {
        return number->data == static_cast<double>(value);
    }
    // The sign test has to come first: cast to unsigned, -1 would become 18446744073709551615 and
    // match that value.
    return number->data2 >= 0 && static_cast<std::uint64_t>(number->data2) == value;
}

bool JSONNodePtr::EqualsFloating(const JSONNodePtr& left, double value) {
    const JSONNumber* number = numberOf(left);
    if (number == nullptr) {
        return false;
    }
    if (number->isFloat) {
        return number->data == value;
    }
    // The integer form compares as a 64-bit integer: only an integral value in range can match.
    if (!std::isfinite(value) || std::trunc(value) != value || value < -9223372036854775808.0 ||
        value >= 9223372036854775808.0) {
        return false;
    }
    // The cast is defined and exact here; without the checks above, 2.5 would be cut to 2 and
    // match an integer 2.
    return number->data2 == static_cast<std::int64_t>(value);
}

} // namespace nolt
