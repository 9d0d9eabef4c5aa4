/*
 * Builds the loading window and drives its pictures, bar and status line. build stacks the layers
 * and picks the first picture one frame later; the first progress of 0 or more starts a timer that
 * renews itself and picks the next ones. Each picture's name goes into resList, which Dispose
 * hands back. The disposed flag and weak references stop callbacks that arrive late.
 */
#include "startup/NoltLoadingPannel.h"

#include "engine/core/Coroutine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltResManager.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltUIResLoader.h"
#include "startup/NoltVersionConfig.h"
#include "startup/TextFormat.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <random>

namespace nolt {

namespace {
using engine::ui::GRoot;

int randomBackground(int count) {
    static std::mt19937 generator{std::random_device{}()};
    // The lower limit of 1 keeps the range valid: a count of 0 or less gives picture 1.
    return std::uniform_int_distribution<int>(1, std::max(1, count))(generator);
}

// Holds only a weak reference across the frame, so a pannel released meanwhile is not kept alive
// and the step is skipped.
engine::Coroutine afterOneFrame(std::weak_ptr<NoltLoadingPannel> window, std::function<void(NoltLoadingPannel&)> step) {
    co_yield nullptr;
    if (auto alive = window.lock()) {
        step(*alive);
    }
}
} // namespace

std::shared_ptr<NoltLoadingPannel> NoltLoadingPannel::CreateInstance() {
    auto pannel = std::make_shared<NoltLoadingPannel>();
    // Must follow make_shared: build calls weak_from_this, which yields an empty pointer until a
    // shared_ptr owns the object.
    pannel->build();
    return pannel;
}

void NoltLoadingPannel::build() {
    if (built) {
        return;
    }
    // Set before the window is requested, so a failed creation is not tried again. The element
    // pointers then stay null, and the other methods test them before use.
    built = true;
    window = NoltUIResLoader::CreateWindow("loading window", packageName, kComponentName, resList);
    if (!window) {
        return;
    }
    auto& root = GRoot::inst();
    root.SetContentScaleFactor(1280, 720, engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    window->SetSize(root.width(), root.height());
    window->AddRelation(root, engine::ui::RelationType::Size);
    window->SetSortingOrder(kSortingOrder);
    bgImg = std::make_shared<engine::ui::GImage>();
    bgImg->name = "bgImg";
    window->AddChildAt(bgImg, 0);
    auto backdrop = std::make_shared<engine::ui::GGraph>();
    backdrop->DrawRect(root.width(), root.height(), 1, {1, 1, 1, 1}, {1, 1, 1, 1});
    backdrop->AddRelation(root, engine::ui::RelationType::Size);
    // Inserted at index 0 after bgImg, which moves to index 1. The order becomes backdrop,
    // picture, then the window's own children.
    window->AddChildAt(backdrop, 0);
    root.AddChild(window);
    txt = window->GetChild<engine::ui::GTextField>("tipTxt");
    if (txt) {
        // The status line stays transparent until showFirstBackground sets its alpha to 1, just
        // before the first picture is picked.
        txt->SetAlpha(0);
        txt->SetFont(kTipFont);
    }
    loadingProgress = window->GetChild<engine::ui::GProgressBar>("loadingProgress");
    auto* tasks = NoltCoroutineManager::Singleton();
    if (tasks) {
        tasks->startCoroutine(
            afterOneFrame(weak_from_this(), [](NoltLoadingPannel& self) { self.showFirstBackground(); }));
    } else {
        showFirstBackground();
    }
    // A negative progress does not start the rotation.
    SetProgress(-1);
}

void NoltLoadingPannel::showFirstBackground() {
    if (disposed) {
        return;
    }
    if (txt) {
        txt->SetAlpha(1);
    }
    pickBackground();
}

void NoltLoadingPannel::SetProgress(float progress) {
    if (disposed || !loadingProgress) {
        return;
    }
    loadingProgress->SetVisible(false);
    const double value = static_cast<double>(progress) * 100;
    if (value > 0.99 || value < loadingProgress->value()) {
        loadingProgress->SetValue(value);
    } else {
        loadingProgress->TweenValue(value, 0.2f);
    }
    // A bgTimer above 0 means a rotation is already pending, so repeated progress reports do not
    // start a second chain.
    if (progress >= 0 && bgTimer <= 0) {
        scheduleRotation();
    }
}

void NoltLoadingPannel::scheduleRotation() {
    auto* tasks = NoltCoroutineManager::Singleton();
    if (!tasks) {
        return;
    }
    std::weak_ptr<NoltLoadingPannel> weak = weak_from_this();
    // Each run schedules its successor and stores the new id, so bgTimer names the pending call
    // that Dispose has to stop.
    bgTimer = tasks->delayedCall(kRotationSeconds, [weak] {
        auto self = weak.lock();
        if (!self || self->disposed) {
            return;
        }
        self->pickBackground();
        self->scheduleRotation();
    });
}

void NoltLoadingPannel::Tip(const std::string& tip) {
    if (txt) {
        txt->SetText(tip);
    }
}

// Special prefixes stand before general ones, and the order decides the result. "yvra_az_nosdk"
// gives picture 40 for any channelNum, but "yvra_az_nosdk_x" with channelNum "3" falls through to
// the "yvra" branch and gives 20. Only "fenlo" names containing "_cn" and channels matching no
// prefix use n, so n = 3 gives "ui_dl_loading_3".
std::string NoltLoadingPannel::BackgroundName(const std::string& channelName, const std::string& channelNum, int n) {
    const auto numbered = [n] { return TextFormat::Format("ui_dl_loading_{0}", n); };
    if (channelName == "yvra_az_nosdk") {
        return "ui_dl_loading_40";
    }
    if (channelName.starts_with("yvra_az_nosdk") && channelNum == "2") {
        return "ui_dl_loading_40";
    }
    if (channelName.starts_with("nosdk_store_ios")) {
        if (channelNum == "8") {
            return "ui_dl_loading_25";
        }
        return channelNum == "9" ? "ui_dl_loading_28" : "ui_dl_loading_23";
    }
    // Must precede the "fenlo" branch, which would match these names as well.
    if (channelName.starts_with("fenlo_ios_official")) {
        return "ui_dl_loading_17";
    }
    if (channelName.starts_with("yvra")) {
        if (channelNum == "2") {
            return "ui_dl_loading_19";
        }
        if (channelNum == "3") {
            return "ui_dl_loading_20";
        }
        if (channelNum == "4") {
            return "ui_dl_loading_22";
        }
        if (channelNum == "6" || channelNum == "7") {
            return "ui_dl_loading_27";
        }
        if (channelNum == "8" || channelNum == "81") {
            return "ui_dl_loading_36";
        }
        return channelNum == "9" ? "ui_dl_loading_39" : "ui_dl_loading_15";
    }
    if (channelName.starts_with("fenlo")) {
        return channelName.find("_cn") != std::string::npos ? numbered() : "ui_dl_loading_15";
    }
    return numbered();
}

void NoltLoadingPannel::pickBackground() {
    if (disposed || !bgImg) {
        return;
    }
    const auto name =
        BackgroundName(NoltChannelManager::ChannelName(), NoltLocalConfig::Singleton().GetSetting("channelNum"),
                       randomBackground(NoltVersionConfig::Singleton().LoadingBgNum));
    // Every pick takes a reference, so every pick is listed and given back in Dispose.
    resList->push_back(name);
    auto texture = NoltResManager::Singleton().LoadObjSync<engine::Texture2D>(name);
    if (!texture) {
        resList->push_back(kFallbackBackground);
        texture = NoltResManager::Singleton().LoadObjSync<engine::Texture2D>(kFallbackBackground);
    }
    if (!texture) {
        return;
    }
    const auto& root = GRoot::inst();
    const float w = root.width();
    const float h = root.height();
    const auto texWidth = static_cast<float>(texture->width());
    const auto texHeight = static_cast<float>(texture->height());
    // An empty size would make the scale below divide by zero; the picture shown before stays.
    if (texWidth <= 0 || texHeight <= 0) {
        return;
    }
    bgImg->SetSize(texWidth, texHeight);
    bgImg->texture = std::move(texture);
    // From a ratio of 1.7 up, the larger factor makes the picture cover the root: 1280x720 with a
    // 1024x512 texture gives max(1.25, 1.41), so about 1440x720. Below it the smaller factor is
    // used: 960x720 gives min(0.94, 1.41), so 960x480.
    const float s = w / h < 1.7f ? std::min(w / 1024, h / texHeight) : std::max(w / texWidth, h / texHeight);
    bgImg->SetPivot(0.5f, 0.5f, true);
    bgImg->SetScale(s, s);
    bgImg->SetXY(w / 2, h / 2);
}

void NoltLoadingPannel::Dispose() {
    // Set first, so that SetProgress, the delayed first picture and the rotation return early from
    // here on.
    disposed = true;
    if (window) {
        window->Dispose();
        NoltUIResLoader::ReleasePackage(packageName);
    }
    window.reset();
    txt.reset();
    loadingProgress.reset();
    bgImg.reset();
    // Comes after the window and bgImg are let go, so the pannel no longer refers to the textures
    // it gives back.
    NoltUIResLoader::ReturnAll(*resList);
    if (auto* tasks = NoltCoroutineManager::Singleton(); tasks && bgTimer > 0) {
        tasks->stopCoroutine(bgTimer);
    }
    bgTimer = 0;
}

} // namespace nolt
