#pragma once
// The one place through which the start-up code talks to the player, against the three window
// interfaces; without a window the text goes to the log and no action runs.
// Not yet built: every prompt but the restart prompt, the progress tips and the language texts.
// Views are process-wide; main thread only.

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

    // One button: confirm runs cb, or quits the app when cb is empty.
    void TipForRestartGame(const std::string& tip, engine::Action cb);
    void ShowLanguageSelect(const JSONNodePtr& array, ILangaugeSelectUI::Callback callback);
    // Disposes each installed view (pop-up, loading, language) and empties all three.
    void DisposeView();

    static inline std::shared_ptr<IPopupUI> popupView;
    static inline std::shared_ptr<ILoadingUI> loadingView;
    static inline std::shared_ptr<ILangaugeSelectUI> langaugeView;
};

} // namespace nolt
