#pragma once
// The start-up question box, built on first use from the UI package "Common" (component
// "ConfirmWindow": "tipLabel", "confirmBtn", "cancelBtn", "centerYes", and "bgpanel" with
// "close" and "title") over the whole root at sorting order 20. With a "no" action it offers
// confirm and cancel (and close); without one a single centred confirm button. A click hides
// the window before its action runs. Button texts come from the language table on every
// question. Holds a reference on every resource it took until Dispose gives them back.
// A window that cannot load its package logs the question instead. Main thread only.

#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GTextField.h"
#include "startup/IPopupUI.h"

#include <memory>
#include <string>
#include <vector>

namespace nolt {

class NoltPopupPanel final : public IPopupUI, public std::enable_shared_from_this<NoltPopupPanel> {
public:
    [[nodiscard]] static std::shared_ptr<NoltPopupPanel> CreateInstance();

    void ShowTip(const std::string& tip, engine::Action yesCallback, engine::Action noCallback) override;
    void SetButtonStr(const std::string& title, const std::string& yesStr, const std::string& noStr) override;
    void Dispose() override;

    std::shared_ptr<engine::ui::GComponent> window;
    std::shared_ptr<engine::ui::GButton> m_close;
    std::shared_ptr<engine::ui::GButton> m_cancelBtn;
    std::shared_ptr<engine::ui::GButton> m_confirmBtn;
    std::shared_ptr<engine::ui::GButton> m_centerYes;
    std::shared_ptr<engine::ui::GTextField> m_tipLabel;
    std::shared_ptr<engine::ui::GTextField> m_txtTitle;
    engine::Action yesCb;
    engine::Action noCb;
    std::shared_ptr<std::vector<std::string>> resList = std::make_shared<std::vector<std::string>>();
    std::string packageName = kPackageName;

    static constexpr const char* kPackageName = "Common";
    static constexpr const char* kComponentName = "ConfirmWindow";
    static constexpr int kSortingOrder = 20;

private:
    // False when the window cannot be built.
    bool build();
    void setDefaultTexts();
    void close();
    void yes();

    bool built = false;
};

} // namespace nolt
