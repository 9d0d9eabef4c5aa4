#pragma once
// The one place through which the start-up code talks to the player: pop-up questions, the
// loading screen's status line and progress, and the language selection, against the three
// window interfaces. Texts come from NoltLanguageConfig in the current language. Without a
// window the text goes to the log and no action runs; a question whose "no" the caller leaves
// empty quits the app on "no". Views are process-wide; main thread only.

#include "engine/core/Delegate.h"
#include "startup/ILangaugeSelectUI.h"
#include "startup/ILoadingUI.h"
#include "startup/IPopupUI.h"

#include <memory>
#include <string>

namespace nolt {

class NoltStartupTip {
public:
    static NoltStartupTip& Singleton();

    static void SetView(std::shared_ptr<IPopupUI> popup, std::shared_ptr<ILoadingUI> loading,
                        std::shared_ptr<ILangaugeSelectUI> langauge);
    static void quitGame();

    void TipNoNetwork(const std::string& seg, engine::Action cbYes, engine::Action cbNo);
    void TipWriteFileError(const std::string& seg, engine::Action cbYes, engine::Action cbNo);
    // One button: confirm runs cb, or quits the app when cb is empty.
    void TipForRestartGame(const std::string& tip, engine::Action cb);
    // foundNewVersion with {0} the new and {1} the installed version; an empty noCb gives one button.
    void TipNewAppUpdate(int curVer, int oldVer, double size, engine::Action yesCb, engine::Action noCb);
    // tip: "lan+text" parts joined by ";"; the part of the resource language, else of the default
    // language, else the whole tip, with {0} = size (KB) in MB. Confirm runs callback, cancel quits.
    void TipForceResUpdate(const std::string& title, const std::string& tip, double size, engine::Action callback);
    // seg names the caller (its class name); totalSize is in KB.
    void TipProgress(const std::string& seg, float progress, double totalSize, bool hideProgress);
    void ShowLanguageSelect(const JSONNodePtr& array, ILangaugeSelectUI::Callback callback);
    // Disposes each installed view (pop-up, loading, language) and empties all three.
    void DisposeView();

    // The text of a language-variant tip as TipForceResUpdate picks it, before formatting.
    [[nodiscard]] static std::string PickLanguageVariant(const std::string& tip);

    [[nodiscard]] static const std::shared_ptr<IPopupUI>& popupView();
    [[nodiscard]] static const std::shared_ptr<ILoadingUI>& loadingView();
    [[nodiscard]] static const std::shared_ptr<ILangaugeSelectUI>& langaugeView();
};

} // namespace nolt
