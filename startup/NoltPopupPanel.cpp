/*
 * Shows one question at a time in a window that is built once and reused. ShowTip stores the two
 * actions and chooses the visible buttons; a click leads to close or yes, which hide the window
 * and run the matching action. ShowTip and SetButtonStr both go through build, so either may come
 * first, but ShowTip puts the default texts back, so custom texts must be set after it.
 */
#include "startup/NoltPopupPanel.h"

#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "foundation/Debuger.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltUIResLoader.h"

#include <exception>

namespace nolt {

namespace {
void setText(const std::shared_ptr<engine::ui::GObject>& object, const std::string& text) {
    if (object) {
        object->SetText(text);
    }
}

void setVisible(const std::shared_ptr<engine::ui::GObject>& object, bool visible) {
    if (object) {
        object->SetVisible(visible);
    }
}

// The handler holds the window weakly: a click after the window object is gone does nothing.
void onClick(const std::shared_ptr<engine::ui::GButton>& button, std::weak_ptr<NoltPopupPanel> panel,
             void (NoltPopupPanel::*answer)()) {
    if (!button) {
        return;
    }
    button->onClick.Add([panel, answer] {
        if (auto alive = panel.lock()) {
            ((*alive).*answer)();
        }
    });
}
} // namespace

std::shared_ptr<NoltPopupPanel> NoltPopupPanel::CreateInstance() {
    return std::make_shared<NoltPopupPanel>();
}

bool NoltPopupPanel::build() {
    // built is set before the attempt, so a failed load is not tried again: later calls return
    // false. The same holds after Dispose, which clears window but leaves built set.
    if (built) {
        return window != nullptr;
    }
    built = true;
    window = NoltUIResLoader::CreateWindow("pop-up window", packageName, kComponentName, resList);
    if (!window) {
        return false;
    }
    auto& root = engine::ui::GRoot::inst();
    root.SetContentScaleFactor(1280, 720, engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    window->SetSize(root.width(), root.height());
    window->AddRelation(root, engine::ui::RelationType::Size);
    window->SetSortingOrder(kSortingOrder);
    root.AddChild(window);
    m_cancelBtn = window->GetChild<engine::ui::GButton>("cancelBtn");
    m_confirmBtn = window->GetChild<engine::ui::GButton>("confirmBtn");
    m_tipLabel = window->GetChild<engine::ui::GTextField>("tipLabel");
    m_centerYes = window->GetChild<engine::ui::GButton>("centerYes");
    m_close = window->GetChildByPath<engine::ui::GButton>("bgpanel.close");
    m_txtTitle = window->GetChildByPath<engine::ui::GTextField>("bgpanel.title");
    // weak_from_this yields a usable pointer only when a shared_ptr owns the panel, as
    // CreateInstance arranges; otherwise the clicks would do nothing.
    onClick(m_close, weak_from_this(), &NoltPopupPanel::close);
    onClick(m_cancelBtn, weak_from_this(), &NoltPopupPanel::close);
    onClick(m_centerYes, weak_from_this(), &NoltPopupPanel::yes);
    onClick(m_confirmBtn, weak_from_this(), &NoltPopupPanel::yes);
    setDefaultTexts();
    window->SetVisible(false);
    return true;
}

void NoltPopupPanel::setDefaultTexts() {
    setText(m_txtTitle, NoltLanguageConfig::titleStr());
    setText(m_cancelBtn, NoltLanguageConfig::cancelBtn());
    setText(m_centerYes, NoltLanguageConfig::centerBtn());
    setText(m_confirmBtn, NoltLanguageConfig::confirmBtn());
}

void NoltPopupPanel::ShowTip(const std::string& tip, engine::Action yesCallback, engine::Action noCallback) {
    if (!build()) {
        Debuger::Err(tip);
        return;
    }
    setDefaultTexts();
    window->SetVisible(true);
    // Read before noCallback is moved into noCb; afterwards its state could no longer decide which
    // buttons show.
    const bool twoAnswers = static_cast<bool>(noCallback);
    yesCb = std::move(yesCallback);
    noCb = std::move(noCallback);
    setText(m_tipLabel, tip);
    setVisible(m_close, twoAnswers);
    setVisible(m_cancelBtn, twoAnswers);
    setVisible(m_confirmBtn, twoAnswers);
    setVisible(m_centerYes, !twoAnswers);
}

void NoltPopupPanel::SetButtonStr(const std::string& title, const std::string& yesStr, const std::string& noStr) {
    if (!build()) {
        return;
    }
    setText(m_txtTitle, title);
    setText(m_cancelBtn, noStr);
    // Both buttons take yesStr, since ShowTip shows just one of them, depending on whether there
    // is a "no" action.
    setText(m_centerYes, yesStr);
    setText(m_confirmBtn, yesStr);
}

void NoltPopupPanel::close() {
    if (window) {
        window->SetVisible(false);
    }
    // The action may ask the next question, which replaces both actions.
    if (const auto action = noCb) {
        action();
    }
}

// Hiding comes first because the action may call ShowTip; hiding afterwards would take the new
// question off the screen. The local copy keeps the running action alive while yesCb is replaced.
void NoltPopupPanel::yes() {
    if (window) {
        window->SetVisible(false);
    }
    if (const auto action = yesCb) {
        action();
    }
}

void NoltPopupPanel::Dispose() {
    if (window) {
        window->Dispose();
        NoltUIResLoader::ReleasePackage(packageName);
    }
    window.reset();
    m_close.reset();
    m_cancelBtn.reset();
    m_confirmBtn.reset();
    m_centerYes.reset();
    m_tipLabel.reset();
    m_txtTitle.reset();
    // resList was handed to CreateWindow, so it is given back even when that call returned no
    // window.
    NoltUIResLoader::ReturnAll(*resList);
}

} // namespace nolt
