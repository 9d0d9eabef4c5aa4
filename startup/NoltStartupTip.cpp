#include "startup/NoltStartupTip.h"

#include "engine/app/Application.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "foundation/JSONNode.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/TextFormat.h"

#include <algorithm>

namespace nolt {

namespace {
struct State {
    std::shared_ptr<IPopupUI> popupView;
    std::shared_ptr<ILoadingUI> loadingView;
    std::shared_ptr<ILangaugeSelectUI> langaugeView;
};

State& state() {
    return engine::ResetState<State>();
}

engine::Action orQuit(engine::Action action) {
    return action ? std::move(action) : engine::Action(&NoltStartupTip::quitGame);
}

// The size texts {0} {1} {2} of a progress line: loaded and total in KB, or in MB above 512 KB.
std::string progressText(const std::string& pattern, float p, double totalSize) {
    const double loaded = p * totalSize;
    if (totalSize > 512) {
        return TextFormat::Format(pattern, "[color=#d7d2c5]" + TextFormat::Fixed(loaded / 1024, 2) + "[/color]",
                                  totalSize / 1024, std::string("M"));
    }
    return TextFormat::Format(pattern, "[color=#d7d2c5]" + TextFormat::Fixed(loaded, 2) + "[/color]", totalSize,
                              std::string("K"));
}
} // namespace

NoltStartupTip& NoltStartupTip::Singleton() {
    return engine::ResetSingleton<NoltStartupTip>();
}

const std::shared_ptr<IPopupUI>& NoltStartupTip::popupView() {
    return state().popupView;
}
const std::shared_ptr<ILoadingUI>& NoltStartupTip::loadingView() {
    return state().loadingView;
}
const std::shared_ptr<ILangaugeSelectUI>& NoltStartupTip::langaugeView() {
    return state().langaugeView;
}

void NoltStartupTip::SetView(std::shared_ptr<IPopupUI> popup, std::shared_ptr<ILoadingUI> loading,
                             std::shared_ptr<ILangaugeSelectUI> langauge) {
    state().popupView = std::move(popup);
    state().loadingView = std::move(loading);
    state().langaugeView = std::move(langauge);
}

void NoltStartupTip::quitGame() {
    engine::Application::Quit();
}

void NoltStartupTip::TipNoNetwork(const std::string& seg, engine::Action cbYes, engine::Action cbNo) {
    State& s = state();
    if (!s.popupView) {
        Debuger::Err(seg, NoltLanguageConfig::neterror());
        return;
    }
    s.popupView->ShowTip(NoltLanguageConfig::neterror(), std::move(cbYes), orQuit(std::move(cbNo)));
}

void NoltStartupTip::TipWriteFileError(const std::string& seg, engine::Action cbYes, engine::Action cbNo) {
    State& s = state();
    if (!s.popupView) {
        Debuger::Err(seg, NoltLanguageConfig::writeFileFailed());
        return;
    }
    s.popupView->ShowTip(NoltLanguageConfig::writeFileFailed(), std::move(cbYes), orQuit(std::move(cbNo)));
}

void NoltStartupTip::TipForRestartGame(const std::string& tip, engine::Action cb) {
    State& s = state();
    if (!s.popupView) {
        Debuger::Err(tip);
        return;
    }
    s.popupView->ShowTip(tip, orQuit(std::move(cb)), nullptr);
}

void NoltStartupTip::TipNewAppUpdate(int curVer, int oldVer, double, engine::Action yesCb, engine::Action noCb) {
    State& s = state();
    const std::string text = TextFormat::Format(NoltLanguageConfig::foundNewVersion(), curVer, oldVer);
    if (!s.popupView) {
        Debuger::Log(text);
        return;
    }
    s.popupView->ShowTip(text, std::move(yesCb), std::move(noCb));
}

std::string NoltStartupTip::PickLanguageVariant(const std::string& tip) {
    std::string mine;
    std::string byDefault;
    bool haveMine = false;
    bool haveDefault = false;
    std::size_t start = 0;
    while (start <= tip.size()) {
        const auto end = std::min(tip.find(';', start), tip.size());
        const std::string_view part(tip.data() + start, end - start);
        start = end + 1;
        const auto plus = part.find('+');
        if (plus == std::string_view::npos) {
            continue;
        }
        const auto language = part.substr(0, plus);
        const auto text = std::string(part.substr(plus + 1));
        if (language == NoltPathUtil::resLanguage()) {
            mine = text;
            haveMine = true;
        }
        if (language == NoltLanguageConfig::DefaultLanguage()) {
            byDefault = text;
            haveDefault = true;
        }
    }
    if (haveMine) {
        return mine;
    }
    return haveDefault ? byDefault : tip;
}

void NoltStartupTip::TipForceResUpdate(const std::string&, const std::string& tip, double size,
                                       engine::Action callback) {
    if (!state().popupView) {
        Debuger::Err(tip, size);
        return;
    }
    const std::string text = TextFormat::Format(PickLanguageVariant(tip), size / 1024);
    state().popupView->ShowTip(text, std::move(callback), engine::Action(&NoltStartupTip::quitGame));
}

void NoltStartupTip::TipProgress(const std::string& seg, float progress, double totalSize, bool hideProgress) {
    const auto& view = state().loadingView;
    if (!view) {
        return;
    }
    const float p = std::min(progress, 1.0f);
    if (seg == "NoltApplicationUpdater") {
        view->Tip(p <= 0 ? NoltLanguageConfig::downloadNewVersion()
                         : progressText(NoltLanguageConfig::downloadNewVersionParam(), p, totalSize));
        view->SetProgress(hideProgress ? -1 : p);
        return;
    }
    if (seg == "NoltForceFileList") {
        if (hideProgress) {
            view->Tip(NoltLanguageConfig::loadingRes());
            view->SetProgress(-1);
            return;
        }
        view->Tip(progressText(NoltLanguageConfig::updatingResParam(), p, totalSize));
        view->SetProgress(p);
        return;
    }
    if (seg == "NoltVersionConfig") {
        NoltChannelManager::Init();
        view->Tip(NoltLanguageConfig::checkForUpdate());
        view->SetProgress(-1);
    }
}

void NoltStartupTip::ShowLanguageSelect(const JSONNodePtr& array, ILangaugeSelectUI::Callback callback) {
    State& s = state();
    if (!s.langaugeView) {
        Debuger::Err("LanguageSelect", array ? array->ToString() : std::string("Null"));
        return;
    }
    s.langaugeView->Show(array, std::move(callback), NoltPathUtil::resLanguage());
}

void NoltStartupTip::DisposeView() {
    State& s = state();
    // Views may be installed again by what a Dispose runs; take them first.
    auto popup = std::move(s.popupView);
    auto loading = std::move(s.loadingView);
    auto langauge = std::move(s.langaugeView);
    s.popupView.reset();
    s.loadingView.reset();
    s.langaugeView.reset();
    if (popup) {
        popup->Dispose();
    }
    if (loading) {
        loading->Dispose();
    }
    if (langauge) {
        langauge->Dispose();
    }
}

} // namespace nolt
