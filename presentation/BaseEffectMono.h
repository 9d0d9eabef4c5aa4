#pragma once
// An effect object that may appear late and removes itself after a while: hidden for SpawnDelay
// seconds of game time, then destroyed RecycleDelay seconds after it shows (-1: never). Main
// thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace nolt {

class BaseEffectMono : public engine::Behaviour {
public:
    static constexpr float kNever = -1;

    float RecycleDelay = 1;
    bool RecycleToPool = false;
    float SpawnDelay = 0;
    // For the game's quality levels.
    std::vector<engine::Handle<engine::GameObject>> MiddleLevelHideObj;
    std::vector<engine::Handle<engine::GameObject>> LowLevelHideObj;

    void Start() override;
    void recycleSelf();
    // Quality levels leave the effect as it is.
    void DealLevel(int level);

private:
    void spawnDelayFun();
    void scheduleRecycle();
};

} // namespace nolt
