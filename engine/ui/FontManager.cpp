#include "engine/ui/FontManager.h"

#include "engine/core/World.h"

namespace engine::ui {

namespace {
std::map<std::string, std::shared_ptr<BaseFont>, std::less<>>& fonts() {
    static std::map<std::string, std::shared_ptr<BaseFont>, std::less<>> byAlias;
    static const bool registered = (World::OnReset(&byAlias, [] { byAlias.clear(); }), true);
    (void)registered;
    return byAlias;
}
} // namespace

void FontManager::RegisterFont(std::shared_ptr<BaseFont> font, const std::string& alias) {
    if (font) {
        fonts()[alias] = std::move(font);
    }
}

std::shared_ptr<BaseFont> FontManager::GetFont(std::string_view alias) {
    const auto it = fonts().find(alias);
    return it == fonts().end() ? nullptr : it->second;
}

const std::map<std::string, std::shared_ptr<BaseFont>, std::less<>>& FontManager::Fonts() {
    return fonts();
}

} // namespace engine::ui
