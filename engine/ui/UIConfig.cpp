#include "engine/ui/UIConfig.h"

#include "engine/core/World.h"

namespace engine::ui {

namespace {
const bool resetRegistered = (World::OnReset(&UIConfig::defaultFont, [] { UIConfig::Reset(); }), true);
}

void UIConfig::Reset() {
    defaultFont.clear();
}

} // namespace engine::ui
