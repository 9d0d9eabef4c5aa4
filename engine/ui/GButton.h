#pragma once
// A widget the player clicks, with a title. A click reaches the handlers only while the button
// is on stage (visible up to the root); FireClick is how a front end or a test clicks it.
// Main thread only.

#include "engine/core/Delegate.h"
#include "engine/ui/GComponent.h"

#include <string>

namespace engine::ui {

class GButton final : public GComponent {
public:
    [[nodiscard]] std::string text() const override { return title; }
    void SetText(std::string value) override { title = std::move(value); }

    // False, and no handler runs, when the button is not on stage.
    bool FireClick();

    std::string title;
    // The button's checked look, as in a list of choices.
    bool selected = false;
    Event<> onClick;
};

} // namespace engine::ui
