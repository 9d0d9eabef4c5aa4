#include "presentation/FightViewState.h"

#include "engine/core/World.h"

namespace nolt {

bool FightViewState::IsFighting = false;
bool FightViewState::FriendDoingSkill = false;

namespace {
const bool resetRegistered = (engine::World::OnReset(&FightViewState::IsFighting,
                                                     [] {
                                                         FightViewState::IsFighting = false;
                                                         FightViewState::FriendDoingSkill = false;
                                                     }),
                              true);
} // namespace

} // namespace nolt
