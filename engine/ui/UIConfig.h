#pragma once
// Global settings of the UI toolkit. defaultFont names the font that text uses when it names none.
// Main thread only; a fresh world puts the defaults back.

#include <string>

namespace engine::ui {

class UIConfig {
public:
    static std::string& defaultFont();
};

} // namespace engine::ui
