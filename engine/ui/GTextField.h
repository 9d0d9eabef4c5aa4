#pragma once
// A line or block of text with its font (by name; empty takes UIConfig::defaultFont()), size
// and colour. Text with markup keeps it; plainText() is what a reader sees. Main thread only.

#include "engine/math/Color.h"
#include "engine/ui/BaseFont.h"
#include "engine/ui/GObject.h"

#include <memory>
#include <string>

namespace engine::ui {

class GTextField : public GObject {
public:
    [[nodiscard]] std::string text() const override { return content; }
    void SetText(std::string value) override { content = std::move(value); }
    // The text as shown: markup stripped when the field reads it.
    [[nodiscard]] virtual std::string plainText() const;

    [[nodiscard]] const std::string& font() const { return fontName; }
    void SetFont(std::string name) { fontName = std::move(name); }
    // The registered font the field draws with; null when that name is not registered.
    [[nodiscard]] std::shared_ptr<BaseFont> resolvedFont() const;

    int fontSize = 12;
    Color color{0, 0, 0, 1};
    // Reads "[color=#rrggbb]...[/color]" and the other markup tags instead of showing them.
    bool UBBEnabled = false;

private:
    std::string content;
    std::string fontName;
};

} // namespace engine::ui
