#pragma once
// The list window in which the player picks the display language, built from the UI package
// "Common" (component "SelectLanguageWindow": "closeBtn" and "list", each item with "title" and
// "selectBtn") at sorting order 100. It preselects the default language (else the first entry);
// confirming hides the window and, one frame later, calls back with the chosen "lan". A component
// on its own scene object "selectLanguage" on the layer "UI": its widgets and a reference on every
// resource it took go with that object, however it is destroyed (Dispose destroys it at once);
// the package goes only with the last window that uses it. A destroyed window shows nothing. A
// window that cannot load its package logs why. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "startup/ILangaugeSelectUI.h"

#include <memory>
#include <string>
#include <vector>

namespace nolt {

class NoltSelectLanguagePannel final : public engine::Behaviour, public ILangaugeSelectUI {
public:
    static constexpr const char* kObjectName = "selectLanguage";
    static constexpr const char* kPackageName = "Common";
    static constexpr const char* kComponentName = "SelectLanguageWindow";
    static constexpr int kSortingOrder = 100;

    // The window on a new scene object; the object owns it, the pointer shares it.
    [[nodiscard]] static std::shared_ptr<NoltSelectLanguagePannel> CreateInstance();

    void Show(const JSONNodePtr& array, Callback callback, const std::string& defaultLanguage) override;
    void Dispose() override;
    void OnDestroy() override;

    std::shared_ptr<engine::ui::GComponent> panel;
    std::shared_ptr<engine::ui::GList> list;
    std::shared_ptr<engine::ui::GButton> m_close;
    JSONNodePtr dataArray;
    Callback selectCb;
    int mCurSelectIndex = 0;
    std::string mDefaultLan;
    std::shared_ptr<std::vector<std::string>> resList = std::make_shared<std::vector<std::string>>();
    std::string packageName = kPackageName;

private:
    // False when the window cannot be built.
    bool build();
    void fillList();
    void confirm();
    [[nodiscard]] int count() const;

    bool built = false;
};

} // namespace nolt
