/*
 * Switches the node on a start and, with resetOnEnd, back on a pause. A node found by path stays
 * in the handle, so later starts skip the search.
 */
#include "presentation/ActiveGoPlayableBeheviour.h"

#include "presentation/TimelineClipNodes.h"

namespace nolt {

void ActiveGoPlayableBeheviour::OnBehaviourPlay() {
    if (!node) {
        node = TimelineClipNodes::FindByPath(path);
    }
    if (!node) {
        return;
    }
    oldState = node->gameObject()->activeSelf();
    node->gameObject()->SetActive(value);
    switched = true;
}

void ActiveGoPlayableBeheviour::OnBehaviourPause() {
    if (!switched) {
        return;
    }
    switched = false;
    if (resetOnEnd && node) {
        node->gameObject()->SetActive(oldState);
    }
}

} // namespace nolt
