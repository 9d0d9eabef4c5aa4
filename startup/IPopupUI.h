#pragma once
// The pop-up question window as the start-up code uses it. Without a noCallback it shows one
// confirm button; the window hides itself before it runs the chosen action.

#include "engine/core/Delegate.h"

#include <string>

namespace nolt {

class IPopupUI {
public:
    virtual ~IPopupUI() = default;
    virtual void ShowTip(const std::string& tip, engine::Action yesCallback, engine::Action noCallback) = 0;
    virtual void SetButtonStr(const std::string& title, const std::string& yesStr, const std::string& noStr) = 0;
    virtual void Dispose() = 0;
};

} // namespace nolt
