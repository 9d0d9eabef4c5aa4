#pragma once
// The root of the UI tree: the screen in design units. With a content scale set, the root's
// size is the screen size divided by the scale factor that the design size and match mode
// give, and follows the screen from frame to frame. Widgets only show and take clicks while
// they hang under the root. Main thread only; a fresh world gives a new, empty root.

#include "engine/ui/GComponent.h"

namespace engine::ui {

enum class ScreenMatchMode { MatchWidthOrHeight, MatchWidth, MatchHeight };

class GRoot final : public GComponent {
public:
    [[nodiscard]] static GRoot& inst();

    void SetContentScaleFactor(int designResolutionX, int designResolutionY,
                               ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight);
    // Screen pixels per design unit.
    [[nodiscard]] float contentScaleFactor() const { return scaleFactor; }
    // Takes the current screen size; the stage calls it every frame.
    void ApplyContentScaleFactor();

private:
    int designX = 0;
    int designY = 0;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    float scaleFactor = 1;
};

} // namespace engine::ui
