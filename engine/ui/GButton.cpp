#include "engine/ui/GButton.h"

namespace engine::ui {

bool GButton::FireClick() {
    if (!onStage()) {
        return false;
    }
    const auto keep = weak_from_this().lock(); // a handler may dispose the window
    onClick.Invoke();
    return true;
}

} // namespace engine::ui
