/*
 * Creates the single root on demand and sizes it in design units. inst also makes sure the stage
 * driver exists, and that driver calls ApplyContentScaleFactor every frame, so a changed screen
 * size is picked up without a call from the widgets.
 */
#include "engine/ui/GRoot.h"

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/StageEngine.h"

#include <algorithm>
#include <memory>

namespace engine::ui {

GRoot& GRoot::inst() {
    static std::shared_ptr<GRoot> root;
    // A static initialiser runs once, so the reset hook is registered once however many roots are
    // made later. The hook empties root, and the next inst call builds a new one.
    static const bool registered = (World::OnReset(&root,
                                                   [] {
                                                       if (root) {
                                                           root->Dispose();
                                                       }
                                                       root.reset();
                                                   }),
                                    true);
    (void)registered;
    if (!root) {
        root = std::make_shared<GRoot>();
        root->name = "GRoot";
        root->ApplyContentScaleFactor();
    }
    StageEngine::Ensure();
    return *root;
}

void GRoot::SetContentScaleFactor(int designResolutionX, int designResolutionY, ScreenMatchMode matchMode) {
    designX = designResolutionX;
    designY = designResolutionY;
    mode = matchMode;
    ApplyContentScaleFactor();
}

void GRoot::ApplyContentScaleFactor() {
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    scaleFactor = 1;
    // Without a positive design size and screen size the factor stays 1, which also keeps the
    // divisions away from zero.
    if (designX > 0 && designY > 0 && screenWidth > 0 && screenHeight > 0) {
        const float byWidth = screenWidth / static_cast<float>(designX);
        const float byHeight = screenHeight / static_cast<float>(designY);
        switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // The smaller ratio lets the whole design fit: a 1920x1080 screen with a 1280x540
            // design gives 1.5 and 2, so the factor is 1.5 and the root 1280x720.
            scaleFactor = std::min(byWidth, byHeight);
            break;
        case ScreenMatchMode::MatchWidth:
            scaleFactor = byWidth;
            break;
        case ScreenMatchMode::MatchHeight:
            scaleFactor = byHeight;
            break;
        }
    }
    SetSize(screenWidth / scaleFactor, screenHeight / scaleFactor);
}

} // namespace engine::ui
