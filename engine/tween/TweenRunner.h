#pragma once
// Steps every running tween once per frame in the Update pass, with the frame's scaled time; a
// component on a hidden, persistent scene object that Add creates on first need and again after
// the object is gone. Main thread only; a fresh world drops every tween.

#include "engine/core/Behaviour.h"
#include "engine/tween/Tweener.h"

#include <memory>
#include <vector>

namespace engine {

class TweenRunner final : public Behaviour {
public:
    static void Add(std::shared_ptr<Tweener> tween);
    [[nodiscard]] static int runningCount();

    void Update() override;

    static constexpr const char* kObjectName = "[Tweens]";

private:
    std::vector<std::shared_ptr<Tweener>> tweens;
};

} // namespace engine
