#pragma once
// The full-screen loading screen of the start-up flow, built from the UI package "Loading"
// (component "LoadingWindow" with "tipTxt" and "loadingProgress") over the whole root at sorting
// order 10: a white backdrop, a background picture chosen by channel and rotated every 5 s once
// progress is reported, and the status line. The progress bar only keeps the value; it stays
// hidden. Holds a reference on every resource it took until Dispose gives them back.
// A window that cannot load its package logs why and shows nothing. Main thread only.

#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GTextField.h"
#include "startup/ILoadingUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nolt {

class NoltLoadingPannel final : public ILoadingUI, public std::enable_shared_from_this<NoltLoadingPannel> {
public:
    [[nodiscard]] static std::shared_ptr<NoltLoadingPannel> CreateInstance();

    void Dispose() override;
    void SetProgress(float progress) override;
    void Tip(const std::string& tip) override;

    // The picture for a channel: n is the random pick in 1..LoadingBgNum.
    [[nodiscard]] static std::string BackgroundName(const std::string& channelName, const std::string& channelNum,
                                                    int n);

    std::shared_ptr<engine::ui::GComponent> window;
    std::shared_ptr<engine::ui::GTextField> txt;
    std::shared_ptr<engine::ui::GProgressBar> loadingProgress;
    std::shared_ptr<engine::ui::GImage> bgImg;
    std::shared_ptr<std::vector<std::string>> resList = std::make_shared<std::vector<std::string>>();
    std::int64_t bgTimer = 0;
    std::string packageName = kPackageName;

    static constexpr const char* kPackageName = "Loading";
    static constexpr const char* kComponentName = "LoadingWindow";
    static constexpr int kSortingOrder = 10;
    // The status line's font: a medium-weight sans-serif Chinese UI font the launcher registers.
    static constexpr const char* kTipFont = "Source Han Sans CN";
    static constexpr const char* kFallbackBackground = "ui_dl_loading_1";
    static constexpr float kRotationSeconds = 5;

private:
    void build();
    void showFirstBackground();
    void scheduleRotation();
    void pickBackground();

    bool built = false;
    bool disposed = false;
};

} // namespace nolt
