/*
 * Keeps the alias map in resettable state that the methods reach through fonts().
 */
#include "engine/ui/FontManager.h"

#include "engine/core/ResetSingleton.h"

namespace engine::ui {

namespace {
struct State {
    std::map<std::string, std::shared_ptr<BaseFont>, std::less<>> byAlias;
};

std::map<std::string, std::shared_ptr<BaseFont>, std::less<>>& fonts() {
    return ResetState<State>().byAlias;
}
} // namespace

void FontManager::RegisterFont(std::shared_ptr<BaseFont> font, const std::string& alias) {
    // A null font is ignored, so the alias keeps the font it had.
    if (font) {
        fonts()[alias] = std::move(font);
    }
}

std::shared_ptr<BaseFont> FontManager::GetFont(std::string_view alias) {
    // std::less<> lets find compare the string_view directly, without building a std::string.
    const auto it = fonts().find(alias);
    return it == fonts().end() ? nullptr : it->second;
}

const std::map<std::string, std::shared_ptr<BaseFont>, std::less<>>& FontManager::Fonts() {
    return fonts();
}

} // namespace engine::ui
