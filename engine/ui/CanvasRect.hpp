#pragma once

namespace engine {

/// A point or size on the canvas, in canvas units, origin at the screen's bottom left.
struct CanvasPoint {
    float x = 0, y = 0;
};

/// A rectangle on the canvas: bottom-left corner and size.
struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(CanvasPoint p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    float right() const { return x + width; }
    float top() const { return y + height; }
};

}  // namespace engine
