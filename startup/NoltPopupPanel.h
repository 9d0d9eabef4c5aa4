#pragma once
// The start-up question box with one or two answers.
// Not yet built: the UI package and the window; it keeps the question it was asked and its
// actions, so the front end (or a test) can answer through Confirm and Close.

#include "startup/IPopupUI.h"

#include <memory>

namespace nolt {

class NoltPopupPanel final : public IPopupUI {
public:
    [[nodiscard]] static std::shared_ptr<NoltPopupPanel> CreateInstance();

    void ShowTip(const std::string& tip, engine::Action yesCallback, engine::Action noCallback) override;
    void SetButtonStr(const std::string& title, const std::string& yesStr, const std::string& noStr) override;
    void Dispose() override;

    void Confirm();
    void Close();

    std::string tip;
    bool shown = false;
    bool disposed = false;

private:
    engine::Action yesCb;
    engine::Action noCb;
};

} // namespace nolt
