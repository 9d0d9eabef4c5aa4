#pragma once
// The state and look of the UI blur, shared by the component and its pass. useState: none is idle,
// true is blurred or fading in, false is fading out; blurScale is the progress 0..1 of the current
// direction. Switching isUsed routes the game cameras into the screen-agent texture and restarts
// the fade; switching it off while idle ends at once, as a finished fade-out does. Main thread
// only.

#include "engine/math/Color.h"

#include <optional>

namespace nolt {

struct UIBlurSetting {
    std::optional<bool> useState;
    int blurCount = 3;
    float blurSize = 3;
    float blurFadeInTime = 0.3f;
    float blurFadeOutTime = 0.3f;
    float blurScale = 0;
    engine::Color color{1, 1, 1, 1};
    engine::Color lowColor{0.5f, 0.5f, 0.5f, 1};

    // The state's direction, or the screen-agent routing while idle.
    [[nodiscard]] bool isUsed() const;
    void SetIsUsed(bool value);
    void CopyFrom(const UIBlurSetting& other);
};

} // namespace nolt
