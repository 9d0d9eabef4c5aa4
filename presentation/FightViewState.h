#pragma once
// Battle view flags the game sets: a fight is on, and the player's side performs the current
// skill. Process-wide; a fresh world clears both. Main thread only.

namespace nolt {

class FightViewState {
public:
    static bool& IsFighting();
    static bool& FriendDoingSkill();
};

} // namespace nolt
