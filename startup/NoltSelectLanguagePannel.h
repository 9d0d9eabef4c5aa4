#pragma once
// The list window in which the player picks the display language, built from the UI package
// "Common" (component "SelectLanguageWindow": "closeBtn" and "list", each item with "title" and
// "selectBtn") at sorting order 100. It preselects the default language (else the first entry);
// confirming hides the window and, one frame later, calls back with the chosen "lan". Holds a
// reference on every resource it took until Dispose gives them back; the package goes only with
// the last window that uses it. A window that cannot load its package logs why. Main thread only.

#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "startup/ILangaugeSelectUI.h"

#include <memory>
#include <string>
#include <vector>

namespace nolt {

class NoltSelectLanguagePannel final : public ILangaugeSelectUI,
                                       public std::enable_shared_from_this<NoltSelectLanguagePannel> {
public:
    static constexpr const char* kPackageName = "Common";
    static constexpr const char* kComponentName = "SelectLanguageWindow";
    static constexpr int kSortingOrder = 100;

    [[nodiscard]] static std::shared_ptr<NoltSelectLanguagePannel> CreateInstance();

    void Show(const JSONNodePtr& array, Callback callback, const std::string& defaultLanguage) override;
    void Dispose() override;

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
