#pragma once
// A picture: a texture drawn over the widget's size, tinted by a colour. Main thread only.

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GObject.h"

#include <memory>

namespace engine::ui {

class GImage final : public GObject {
public:
    std::shared_ptr<Texture2D> texture;
    Color color{1, 1, 1, 1};
};

} // namespace engine::ui
