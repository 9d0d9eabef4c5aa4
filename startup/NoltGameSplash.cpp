/*
 * Plays the channel's pictures one after another over a black layer, then runs the caller's
 * callback and destroys its own object. Show picks the pictures, creates the component and either
 * starts at once or waits for the platform side. Every route goes through DoSplash, where
 * splashFlag lets the first call win. From there showPicture steps from index to index through
 * fade and hold timers until end cleans up. Timer and tween callbacks hold a Handle and test it
 * first, since the component may be gone when they fire.
 */
#include "startup/NoltGameSplash.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetSingleton.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTweener.h"
#include "foundation/Debuger.h"
#include "foundation/NoltAndroidBrigde.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/BibResources.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltStartupTip.h"
#include "startup/NoltVersionConfig.h"

#include <exception>
#include <functional>
#include <string>

namespace nolt {

namespace {
using engine::ui::GRoot;

// Static rather than per component, because Show fills the list before the component exists.
struct State {
    std::vector<std::string> texArr;
};

constexpr engine::Color kBlack{0, 0, 0, 1};

// Channels without the platform's splash: nothing to wait for.
bool withoutPlatformSplash(std::string_view channel) {
    return channel == "editor" || channel == "nosdk" || channel == "nosdk_ios" || channel == "yvra_az_nosdk";
}

bool online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Taking the step by value keeps the function inside the coroutine's own frame, so it is still
// alive after the yield. A reference would dangle once the caller's temporary lambda is gone.
engine::Coroutine afterOneFrame(std::function<void()> step) {
    co_yield nullptr;
    step();
}

NoltCoroutineManager& manager() {
    return *NoltCoroutineManager::Singleton();
}
} // namespace

std::vector<std::string>& NoltGameSplash::texArr() {
    return engine::ResetState<State>().texArr;
}

NoltGameSplash::NoltGameSplash() {
    RegisterMessage("DoSplash", [this](const std::string& msg) { DoSplash(msg); });
}

// The callback can run before Show returns: with an empty picture list, DoSplash goes straight to
// end. A caller must have its state ready beforehand.
void NoltGameSplash::Show(engine::Action callBack) {
    if (!NoltCoroutineManager::Singleton()) {
        Debuger::Err("NoltGameSplash needs the task manager; the splash is skipped");
        if (callBack) {
            callBack();
        }
        return;
    }
    NoltChannelManager::Init();
    const std::string channel = NoltChannelManager::ChannelName();
    chooseTexArr(channel);
    // The object carries the name that waitSplash hands to the platform side, so it has to exist,
    // with DoSplash registered, before that call.
    const engine::Handle<NoltGameSplash> splash =
        engine::GameObject::Create(kReceiverName)->AddComponent<NoltGameSplash>();
    splash->Init(std::move(callBack));
    if (withoutPlatformSplash(channel)) {
        splash->DoSplash("");
        return;
    }
    // The platform side is asked even when the network is down. In that case the splash starts
    // with an empty message below, and splashFlag drops the reply that comes later.
    const bool asked = waitSplash();
    const bool connected = online();
    if (asked && connected) {
        splash->waitForReply();
        return;
    }
    splash->DoSplash("");
    if (!connected) {
        NoltStartupTip::Singleton().TipNoNetwork("NoltGameSplash", &NoltStartupTip::quitGame, nullptr);
    }
}

// The order of the tests matters. "yvra_az_nosdk" also starts with "yvra", so it must be matched
// first or it would get "splash/yvra_9". "nosdk" is compared whole, which leaves "nosdk_store_ios"
// to its own branch further down.
void NoltGameSplash::chooseTexArr(std::string_view channelName) {
    if (channelName == "editor" || channelName == "nosdk") {
        texArr().clear();
    } else if (channelName == "yvra_az_nosdk") {
        texArr() = {"splash/yvra_nosdk_2"};
    } else if (channelName.starts_with("borlin") || channelName.starts_with("palvera")) {
        texArr() = {"splash/health"};
    } else if (channelName.starts_with("yvra")) {
        texArr() = {"splash/yvra_9"};
    } else if (channelName.starts_with("fenlo")) {
        texArr() = {"splash/health"};
    } else if (channelName.starts_with("nosdk_store_ios")) {
        texArr() = {"splash/nosdk_9"};
    }
}

bool NoltGameSplash::waitSplash() {
    // Off Android there is no platform splash to wait for.
    if (!engine::AndroidSide::Present()) {
        return false;
    }
    const auto activity = NoltAndroidBrigde::Singleton().GetCurrentActivity();
    if (!activity) {
        return false;
    }
    try {
        activity->Call("WaitSplash", {std::string(kReceiverName)});
        return true;
    } catch (const std::exception& error) {
        Debuger::Err("NoltGameSplash WaitSplash failed", error.what());
        return false;
    }
}

// The timer is not cancelled when a reply arrives in time. It then finds splashFlag set and does
// nothing, or end has already stopped it.
void NoltGameSplash::waitForReply() {
    const engine::Handle<NoltGameSplash> self = this;
    timers.push_back(manager().realTimeDelayCall(kReplyWaitSeconds, [self] {
        if (self && !self->splashFlag) {
            Debuger::Wrn("NoltGameSplash: no reply from the platform side within " +
                         std::to_string(static_cast<int>(kReplyWaitSeconds)) + " s, the splash goes on");
            self->DoSplash("");
        }
    }));
}

void NoltGameSplash::Init(engine::Action callBack) {
    callback = std::move(callBack);
    // A second Init replaces only the callback; the layer and its mask are built once.
    if (bgMask) {
        return;
    }
    auto& root = GRoot::inst();
    // Set before the mask is drawn, because the root's width and height, read below, depend on the
    // scale factor.
    root.SetContentScaleFactor(1280, 720, engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    view = std::make_shared<engine::ui::GComponent>();
    view->name = "splash";
    view->SetSortingOrder(kSortingOrder);
    root.AddChild(view);
    bgMask = std::make_shared<engine::ui::GGraph>();
    bgMask->name = "bgMask";
    bgMask->DrawRect(root.width(), root.height(), 0, kBlack, kBlack);
    // Ties the mask to the root's size, so it still covers the screen after a resize.
    bgMask->AddRelation(root, engine::ui::RelationType::Size);
    view->AddChild(bgMask);
}

void NoltGameSplash::DoSplash(const std::string& msg) {
    if (splashFlag) {
        return;
    }
    splashFlag = true;
    Debuger::Wrn("it s starting to flicker", msg);
    // The words are looked for anywhere in the reply. This happens before the check for an empty
    // list, so the mark is also set on channels without pictures and is in place when the callback
    // runs.
    if (msg.find("slient") != std::string::npos || msg.find("mark") != std::string::npos) {
        NoltVersionConfig::SetIsUnderMark();
    }
    if (texArr().empty()) {
        end();
        return;
    }
    img = std::make_shared<engine::ui::GImage>();
    img->name = "img";
    const engine::Handle<NoltGameSplash> self = this;
    timers.push_back(manager().startCoroutine(afterOneFrame([self] {
        if (self) {
            self->showPicture(0);
        }
    })));
    // Ends the splash even when a picture's load or fade stalls.
    timers.push_back(manager().delayedCall(static_cast<float>(texArr().size()) * kSecondsPerPicture, [self] {
        // The limit leaves slack over the normal run: two pictures need 2 x (0.5 + 1.5) = 4 s and
        // are given 2 x 2.5 = 5 s.
        if (self) {
            self->end();
        }
    }));
}

// Shows one picture and arranges the next: fade in for kFadeSeconds, hold for kHoldSeconds, then
// the same method with index + 1. An index past the list ends the splash, which also stops the
// recursion over missing pictures.
void NoltGameSplash::showPicture(std::size_t index) {
    // end has already released the view, so a late call has nothing to draw on.
    if (!view) {
        return;
    }
    if (index >= texArr().size()) {
        end();
        return;
    }
    const auto texture = BibResources::Load<engine::Texture2D>(texArr()[index]);
    // The load logged the missing picture; the next one follows at once.
    if (!texture) {
        showPicture(index + 1);
        return;
    }
    img->texture = texture;
    img->SetSize(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    view->AddChild(img);
    const auto& root = GRoot::inst();
    // Centres the picture at its own pixel size: 640 x 360 on a 1280 x 720 root lands at (320,
    // 180).
    img->SetXY((root.width() - img->width()) / 2, (root.height() - img->height()) / 2);
    img->SetAlpha(0);
    const engine::Handle<NoltGameSplash> self = this;
    img->TweenFade(1, kFadeSeconds).OnComplete([self, index](engine::ui::GTweener&) {
        if (!self) {
            return;
        }
        self->timers.push_back(manager().delayedCall(kHoldSeconds, [self, index] {
            if (self) {
                self->showPicture(index + 1);
            }
        }));
    });
}

void NoltGameSplash::end() {
    // Timers go first, so that none of them calls showPicture or end again after the view is
    // disposed.
    stopTimers();
    if (view) {
        view->Dispose();
    }
    if (bgMask) {
        bgMask->Dispose();
    }
    view.reset();
    bgMask.reset();
    img.reset();
    // Taken before it runs, so that an End from inside the callback does nothing more.
    const engine::Action run = std::move(callback);
    // A moved-from function has no guaranteed value, so it is emptied explicitly.
    callback = nullptr;
    const engine::Handle<NoltGameSplash> self = this;
    if (run) {
        run();
    }
    // The callback may have destroyed this object, so members are touched again only through the
    // handle.
    if (self) {
        engine::Object::Destroy(self->gameObject());
    }
}

void NoltGameSplash::stopTimers() {
    // The task manager may already be gone at this point; the ids are then simply dropped.
    if (auto* tasks = NoltCoroutineManager::Singleton()) {
        for (const auto id : timers) {
            tasks->stopCoroutine(id);
        }
    }
    timers.clear();
}

} // namespace nolt
