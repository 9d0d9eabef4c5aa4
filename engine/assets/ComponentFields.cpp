/*
 * Turns stored field texts into typed values. Every Read looks up its key with find; those that
 * parse assign only once the whole text is accepted, and otherwise call reportUnreadable. Single
 * numbers go through parseNumber, and colours and vectors reach it item by item through parseList.
 */
#include "engine/assets/ComponentFields.h"

#include "engine/app/Debug.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {
// The whole text as one finite number; value changes only then. from_chars takes "nan" and "inf"
// as numbers, but a stored field that held one would spread it through every position it feeds.
template <class T> bool parseNumber(std::string_view text, T& value) {
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Both conditions matter: "12px" parses as 12 but stops before the end, and a number too large
    // for T sets the error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed)) {
            return false;
        }
    }
    value = parsed;
    return true;
}

// Exactly count comma-separated numbers.
bool parseList(std::string_view text, float* values, int count) {
    for (int i = 0; i < count; ++i) {
        const auto comma = text.find(',');
        // A comma must follow every item but the last. With count 2, "1,2" passes, "1" fails at i
        // = 0 for want of a comma, and "1,2,3" fails at i = 1 because one is left over.
        if ((comma == std::string_view::npos) != (i == count - 1) || !parseNumber(text.substr(0, comma), values[i])) {
            return false;
        }
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return true;
}
} // namespace

// The pointer leads into the map given to the constructor, so it is good only while that entry
// stays.
const std::string* ComponentFields::find(std::string_view key) const {
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
}

void ComponentFields::reportUnreadable(std::string_view key, const std::string& text) const {
    engine::Debug::LogError(std::string(component) + ": field \"" + std::string(key) +
                            "\" has the unreadable value \"" + text + "\"; the default is kept");
}

void ComponentFields::Read(std::string_view key, float& value) const {
    if (const auto* text = find(key); text && !parseNumber(*text, value)) {
        reportUnreadable(key, *text);
    }
}

// ReadEnum comes through here with the current value as its number, so an unreadable text leaves
// the enumeration as it was.
void ComponentFields::Read(std::string_view key, int& value) const {
    if (const auto* text = find(key); text && !parseNumber(*text, value)) {
        reportUnreadable(key, *text);
    }
}

void ComponentFields::Read(std::string_view key, std::string& value) const {
    if (const auto* text = find(key)) {
        value = *text;
    }
}

void ComponentFields::Read(std::string_view key, bool& value) const {
    const auto* text = find(key);
    if (!text) {
        return;
    }
    if (*text != "true" && *text != "false") {
        reportUnreadable(key, *text);
        return;
    }
    value = *text == "true";
}

void ComponentFields::Read(std::string_view key, engine::Color& value) const {
    const auto* text = find(key);
    // parseList may fill some channels before it fails, so they land here and not in value.
    float channels[4] = {};
    if (!text) {
        return;
    }
    if (!parseList(*text, channels, 4)) {
        reportUnreadable(key, *text);
        return;
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
}

void ComponentFields::Read(std::string_view key, engine::Vector2& value) const {
    const auto* text = find(key);
    float xy[2] = {};
    if (!text) {
        return;
    }
    if (!parseList(*text, xy, 2)) {
        reportUnreadable(key, *text);
        return;
    }
    value = {xy[0], xy[1]};
}

void ComponentFields::Read(std::string_view key, std::optional<bool>& value) const {
    const auto* text = find(key);
    if (!text) {
        return;
    }
    if (*text != "" && *text != "true" && *text != "false") {
        reportUnreadable(key, *text);
        return;
    }
    // An empty text resets the optional to no value, unlike an absent key, which returned above.
    value = text->empty() ? std::nullopt : std::optional<bool>(*text == "true");
}

} // namespace engine
