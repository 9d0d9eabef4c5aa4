#pragma once
// Reads the field texts a prefab gives a component: finite numbers in the invariant format ("nan"
// and "inf" are unreadable), booleans as "true"/"false", colours and vectors as comma-separated
// numbers, an optional state as "", "true" or "false". A field that is absent keeps its value; one
// that is present but unreadable keeps it too, with one error naming the component and the field.
// Main thread only.

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ComponentFields {
public:
    ComponentFields(std::string_view component, const engine::ComponentRegistry::Fields& fields)
        : component(component), fields(fields) {}

    void Read(std::string_view key, float& value) const;
    void Read(std::string_view key, int& value) const;
    void Read(std::string_view key, bool& value) const;
    void Read(std::string_view key, engine::Color& value) const;
    void Read(std::string_view key, engine::Vector2& value) const;
    void Read(std::string_view key, std::optional<bool>& value) const;
    // Text as it stands.
    void Read(std::string_view key, std::string& value) const;
    // An enumeration stored by its number.
    template <class E> void ReadEnum(std::string_view key, E& value) const {
        int number = static_cast<int>(value);
        Read(key, number);
        value = static_cast<E>(number);
    }

private:
    // The field's text, or none when the prefab leaves it out.
    [[nodiscard]] const std::string* find(std::string_view key) const;
    void reportUnreadable(std::string_view key, const std::string& text) const;

    std::string_view component;
    const engine::ComponentRegistry::Fields& fields;
};

} // namespace engine
