#include "engine/ui/UBBParser.h"

#include <array>

namespace engine::ui {

namespace {
constexpr std::array<std::string_view, 6> kTags{"color", "b", "i", "u", "size", "url"};

// The tag's name when body (the text between the brackets) is a known opening or closing tag.
bool isKnownTag(std::string_view body) {
    if (body.starts_with('/')) {
        body.remove_prefix(1);
    }
    const auto name = body.substr(0, body.find('='));
    for (const auto tag : kTags) {
        if (name == tag) {
            return true;
        }
    }
    return false;
}
} // namespace

std::string UBBParser::Strip(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            const auto close = text.find(']', i + 1);
            if (close != std::string_view::npos && isKnownTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        plain += text[i++];
    }
    return plain;
}

} // namespace engine::ui
