#pragma once
// The UI toolkit's fonts by alias. Registering an alias again replaces its font.
// Main thread only; a fresh world forgets every font.

#include "engine/ui/BaseFont.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {

class FontManager {
public:
    static void RegisterFont(std::shared_ptr<BaseFont> font, const std::string& alias);
    // Null when no font has that alias.
    [[nodiscard]] static std::shared_ptr<BaseFont> GetFont(std::string_view alias);
    [[nodiscard]] static const std::map<std::string, std::shared_ptr<BaseFont>, std::less<>>& Fonts();
};

} // namespace engine::ui
