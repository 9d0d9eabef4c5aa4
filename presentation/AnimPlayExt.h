#pragma once
// Cross-fades by state name on a NamedAnimation. A missing component answers 0 (or does
// nothing); a missing state logs "<object>找不到动作:<state>" as an error and answers 0. The
// fades answer the played state's duration in seconds. Main thread only.

#include "engine/anim/FadeMode.h"
#include "engine/anim/NamedAnimation.h"

#include <string_view>

namespace nolt {

class AnimPlayExt {
public:
    // Forward from the start; a fade under 0.01 s shows the pose in this frame.
    static float CrossFade(engine::NamedAnimation* ani, std::string_view aniName, float fadeTime,
                           engine::FadeMode fadeMode);
    // Backwards from one second in (not from the end).
    static float CrossBack(engine::NamedAnimation* ani, std::string_view aniName, float fadeTime,
                           engine::FadeMode fadeMode);
    // Shows the state at that normalised time and holds it there.
    static void Freeze(engine::NamedAnimation* ani, std::string_view aniName, float normalizedTime);
    static void TogglePause(engine::NamedAnimation* ani, bool pause);

private:
    static engine::AnimationState* findState(engine::NamedAnimation* ani, std::string_view aniName);
    static engine::AnimationState* play(engine::NamedAnimation* ani, std::string_view aniName, float fadeTime,
                                        engine::FadeMode fadeMode, float speed, float time);
};

} // namespace nolt
