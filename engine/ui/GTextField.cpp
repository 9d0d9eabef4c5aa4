/*
 * Works out what a text field shows: its content, stripped of markup if UBBEnabled is set, and its
 * font, looked up by name.
 */
#include "engine/ui/GTextField.h"

#include "engine/ui/FontManager.h"
#include "engine/ui/UBBParser.h"
#include "engine/ui/UIConfig.h"

namespace engine::ui {

std::string GTextField::plainText() const {
    return UBBEnabled ? UBBParser::Strip(content) : content;
}

std::shared_ptr<BaseFont> GTextField::resolvedFont() const {
    return FontManager::GetFont(fontName.empty() ? UIConfig::defaultFont() : fontName);
}

} // namespace engine::ui
