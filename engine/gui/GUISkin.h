#pragma once
// The set of styles every immediate-mode GUI control of the process is drawn with. GUI::skin()
// is the one skin in use; replacing one of its styles changes that control everywhere.

#include "engine/gui/GUIStyle.h"

namespace engine {

struct GUISkin {
    GUIStyle box{.name = "box"};
    GUIStyle button{.name = "button", .alignment = TextAnchor::MiddleCenter};
    GUIStyle label{.name = "label", .wordWrap = true};
    GUIStyle window{.name = "window", .alignment = TextAnchor::UpperCenter};
    GUIStyle scrollView{.name = "scrollview"};
    GUIStyle verticalScrollbar{.name = "verticalscrollbar", .fixedWidth = 15, .stretchHeight = true};
    GUIStyle verticalScrollbarThumb{.name = "verticalscrollbarthumb", .fixedWidth = 15};
};

} // namespace engine
