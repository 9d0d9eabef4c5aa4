#pragma once
// A text field that always reads its markup: colours, bold, italic, underline, sizes and links.

#include "engine/ui/GTextField.h"

namespace engine::ui {

class GRichTextField final : public GTextField {
public:
    GRichTextField() { UBBEnabled = true; }
};

} // namespace engine::ui
