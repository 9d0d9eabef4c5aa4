#pragma once
// The full-screen loading screen with its status line.
// Not yet built: the UI package, the window and its backgrounds; it keeps the last status line
// and progress it was given.

#include "startup/ILoadingUI.h"

#include <memory>

namespace nolt {

class NoltLoadingPannel final : public ILoadingUI {
public:
    [[nodiscard]] static std::shared_ptr<NoltLoadingPannel> CreateInstance();

    void Dispose() override { disposed = true; }
    void SetProgress(float value) override { progress = value; }
    void Tip(const std::string& text) override { tip = text; }

    std::string tip;
    float progress = -1;
    bool disposed = false;
};

} // namespace nolt
