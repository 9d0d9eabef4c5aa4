#pragma once
// A UI font that renders glyphs on demand from a font asset. The asset may be empty: the toolkit
// then draws with the platform's fallback font.

#include "engine/ui/BaseFont.h"

#include <memory>

namespace engine {
class Font;
} // namespace engine

namespace engine::ui {

class DynamicFont : public BaseFont {
public:
    DynamicFont(std::string name, std::shared_ptr<Font> font) : BaseFont(std::move(name)), fontAsset(std::move(font)) {}

    [[nodiscard]] const std::shared_ptr<Font>& nativeFont() const { return fontAsset; }

private:
    std::shared_ptr<Font> fontAsset;
};

} // namespace engine::ui
