/*
 * Records the rectangle's look; the size goes through SetSize, so related widgets follow it.
 */
#include "engine/ui/GGraph.h"

namespace engine::ui {

void GGraph::DrawRect(float rectWidth, float rectHeight, int lineSize, Color lineColor, Color fillColor) {
    SetSize(rectWidth, rectHeight);
    drawn = Shape::Rect;
    line = lineSize;
    lineTint = lineColor;
    fillTint = fillColor;
}

} // namespace engine::ui
