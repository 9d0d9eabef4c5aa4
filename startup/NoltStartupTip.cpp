#include "startup/NoltStartupTip.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "foundation/JSONNode.h"
#include "resources/NoltPathUtil.h"

namespace nolt {

namespace {
const bool resetRegistered = (engine::World::OnReset(&NoltStartupTip::popupView,
                                                     [] {
                                                         NoltStartupTip::popupView.reset();
                                                         NoltStartupTip::loadingView.reset();
                                                         NoltStartupTip::langaugeView.reset();
                                                     }),
                              true);
}

NoltStartupTip& NoltStartupTip::Singleton() {
    static NoltStartupTip instance;
    return instance;
}

void NoltStartupTip::SetView(std::shared_ptr<IPopupUI> popup, std::shared_ptr<ILoadingUI> loading,
                             std::shared_ptr<ILangaugeSelectUI> langauge) {
    popupView = std::move(popup);
    loadingView = std::move(loading);
    langaugeView = std::move(langauge);
}

void NoltStartupTip::quitGame() {
    engine::Application::Quit();
}

void NoltStartupTip::TipForRestartGame(const std::string& tip, engine::Action cb) {
    if (!popupView) {
        Debuger::Err(tip);
        return;
    }
    popupView->ShowTip(tip, cb ? std::move(cb) : engine::Action(&NoltStartupTip::quitGame), nullptr);
}

void NoltStartupTip::ShowLanguageSelect(const JSONNodePtr& array, ILangaugeSelectUI::Callback callback) {
    if (!langaugeView) {
        Debuger::Err("LanguageSelect", array ? array->ToString() : std::string("Null"));
        return;
    }
    langaugeView->Show(array, std::move(callback), NoltPathUtil::resLanguage());
}

void NoltStartupTip::DisposeView() {
    if (popupView)
        popupView->Dispose();
    if (loadingView)
        loadingView->Dispose();
    if (langaugeView)
        langaugeView->Dispose();
    popupView.reset();
    loadingView.reset();
    langaugeView.reset();
}

} // namespace nolt
