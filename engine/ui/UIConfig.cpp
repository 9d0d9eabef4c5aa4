/*
 * Holds the default font name and hands it out by reference, so callers can assign it.
 */
#include "engine/ui/UIConfig.h"

#include "engine/core/ResetSingleton.h"

namespace engine::ui {

namespace {
struct State {
    std::string defaultFont;
};
} // namespace

std::string& UIConfig::defaultFont() {
    return ResetState<State>().defaultFont;
}

} // namespace engine::ui
