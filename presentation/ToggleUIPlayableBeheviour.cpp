/*
 * Flips the visibility of one shared UI root, so the last callback to run decides what is shown.
 */
#include "presentation/ToggleUIPlayableBeheviour.h"

#include "engine/ui/GRoot.h"

namespace nolt {

void ToggleUIPlayableBeheviour::OnBehaviourPlay() {
    engine::ui::GRoot::inst().SetVisible(false);
}

void ToggleUIPlayableBeheviour::OnBehaviourPause() {
    engine::ui::GRoot::inst().SetVisible(true);
}

} // namespace nolt
