/*
 * Keeps both flags in one resettable record and returns references into it, so callers read and
 * assign through the same call.
 */
#include "presentation/FightViewState.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

namespace {
struct State {
    bool IsFighting = false;
    bool FriendDoingSkill = false;
};
} // namespace

bool& FightViewState::IsFighting() {
    return engine::ResetState<State>().IsFighting;
}

bool& FightViewState::FriendDoingSkill() {
    return engine::ResetState<State>().FriendDoingSkill;
}

} // namespace nolt
