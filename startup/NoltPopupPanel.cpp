#include "startup/NoltPopupPanel.h"

namespace nolt {

std::shared_ptr<NoltPopupPanel> NoltPopupPanel::CreateInstance() {
    return std::make_shared<NoltPopupPanel>();
}

void NoltPopupPanel::ShowTip(const std::string& text, engine::Action yesCallback, engine::Action noCallback) {
    tip = text;
    shown = true;
    yesCb = std::move(yesCallback);
    noCb = std::move(noCallback);
}

void NoltPopupPanel::SetButtonStr(const std::string&, const std::string&, const std::string&) {}

void NoltPopupPanel::Dispose() {
    shown = false;
    disposed = true;
}

void NoltPopupPanel::Confirm() {
    shown = false;
    if (yesCb)
        yesCb();
}

void NoltPopupPanel::Close() {
    shown = false;
    if (noCb)
        noCb();
}

} // namespace nolt
