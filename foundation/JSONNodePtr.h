#pragma once
// A reference to a JSON node, shared like the node references of the game module: containers,
// placeholders and callers may hold the same node. Absent (empty) stands for "no node".
// Comparison follows the node model: absent, the null node and an unfilled placeholder all
// count as null; other nodes compare by kind (text, truth value, number) or by identity.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace nolt {

class JSONNode;

class JSONNodePtr {
public:
    JSONNodePtr() = default;
    JSONNodePtr(std::nullptr_t) {}
    template <class T>
        requires std::derived_from<T, JSONNode>
    JSONNodePtr(std::shared_ptr<T> node) : node(std::move(node)) {}
    // A string converts to a string node; an absent (null) C string to the null node.
    JSONNodePtr(const char* text);
    JSONNodePtr(std::string_view text);
    JSONNodePtr(const std::string& text);
    JSONNodePtr(std::string&& text);

    [[nodiscard]] JSONNode* get() const { return node.get(); }
    [[nodiscard]] JSONNode* operator->() const { return node.get(); }
    [[nodiscard]] JSONNode& operator*() const { return *node; }
    [[nodiscard]] explicit operator bool() const { return node != nullptr; }
    [[nodiscard]] const std::shared_ptr<JSONNode>& shared() const { return node; }

    // The node's indexers; reading through an absent reference throws std::logic_error.
    [[nodiscard]] JSONNodePtr operator[](std::string_view name) const;
    [[nodiscard]] JSONNodePtr operator[](const char* name) const { return (*this)[std::string_view(name)]; }
    [[nodiscard]] JSONNodePtr operator[](int index) const;

    // True when absent, the null node or a placeholder that has stored nothing yet.
    [[nodiscard]] bool CountsAsNull() const;
    // The node a container keeps for this reference: the null node for anything that counts as
    // null, the stored node for a placeholder that has stored one.
    [[nodiscard]] JSONNodePtr Storable() const;
    // The node this reference acts as: a filled placeholder stands for what it stored.
    [[nodiscard]] const JSONNode* Resolved() const;

    // Comparisons are hidden friends, so they never take part in comparisons of other types.
    friend bool operator==(const JSONNodePtr& left, const JSONNodePtr& right) { return EqualsNode(left, right); }
    friend bool operator==(const JSONNodePtr& left, std::nullptr_t) { return left.CountsAsNull(); }
    friend bool operator==(const JSONNodePtr& left, std::string_view text) { return EqualsText(left, text); }
    friend bool operator==(const JSONNodePtr& left, const std::string& text) { return EqualsText(left, text); }
    // An absent C string counts as null.
    friend bool operator==(const JSONNodePtr& left, const char* text) {
        return text == nullptr ? left.CountsAsNull() : EqualsText(left, text);
    }
    friend bool operator==(const JSONNodePtr& left, bool value) { return EqualsBool(left, value); }
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    friend bool operator==(const JSONNodePtr& left, T value) {
        if constexpr (std::is_floating_point_v<T>) {
            return EqualsFloating(left, static_cast<double>(value));
        } else if constexpr (std::is_signed_v<T>) {
            return EqualsInteger(left, static_cast<std::int64_t>(value));
        } else {
            return EqualsUnsigned(left, static_cast<std::uint64_t>(value));
        }
    }

private:
    static bool EqualsNode(const JSONNodePtr& left, const JSONNodePtr& right);
    static bool EqualsText(const JSONNodePtr& left, std::string_view text);
    static bool EqualsBool(const JSONNodePtr& left, bool value);
    static bool EqualsInteger(const JSONNodePtr& left, std::int64_t value);
    static bool EqualsUnsigned(const JSONNodePtr& left, std::uint64_t value);
    static bool EqualsFloating(const JSONNodePtr& left, double value);

    std::shared_ptr<JSONNode> node;
};

} // namespace nolt
