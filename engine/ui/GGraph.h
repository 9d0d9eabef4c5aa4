#pragma once
// A drawn shape: nothing, or a rectangle with an outline and a fill over the widget's size.
// Main thread only.

#include "engine/math/Color.h"
#include "engine/ui/GObject.h"

namespace engine::ui {

class GGraph final : public GObject {
public:
    enum class Shape { Empty, Rect };

    // Sizes the graph and draws a rectangle with an outline of lineSize.
    void DrawRect(float rectWidth, float rectHeight, int lineSize, Color lineColor, Color fillColor);

    [[nodiscard]] Shape shape() const { return drawn; }
    [[nodiscard]] int lineSize() const { return line; }
    [[nodiscard]] const Color& lineColor() const { return lineTint; }
    [[nodiscard]] const Color& fillColor() const { return fillTint; }

private:
    Shape drawn = Shape::Empty;
    int line = 0;
    Color lineTint{0, 0, 0, 1};
    Color fillTint{1, 1, 1, 1};
};

} // namespace engine::ui
