#pragma once
// A font the UI toolkit can draw text with, known by its name.

#include <string>

namespace engine::ui {

class BaseFont {
public:
    explicit BaseFont(std::string name) : fontName(std::move(name)) {}
    virtual ~BaseFont() = default;

    [[nodiscard]] const std::string& name() const { return fontName; }

private:
    std::string fontName;
};

} // namespace engine::ui
