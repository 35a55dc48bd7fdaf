#pragma once

namespace desktop {

/// A point or size on the canvas, in reference-resolution units, origin bottom left.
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

/// Fits a canvas laid out at a reference resolution to a window: it scales with the window,
/// weighing width and height alike, so a wider window shows more canvas to the sides.
class CanvasScaler {
public:
    static constexpr float referenceWidth = 1280;
    static constexpr float referenceHeight = 720;

    void resize(int windowWidth, int windowHeight);

    /// Window pixels per canvas unit.
    float scale() const { return scale_; }
    /// The canvas's size in canvas units: the window's size over the scale.
    CanvasPoint size() const { return {windowWidth_ / scale_, windowHeight_ / scale_}; }
    int windowWidth() const { return static_cast<int>(windowWidth_); }
    int windowHeight() const { return static_cast<int>(windowHeight_); }
    /// A window position (pixels, origin top left, as SDL reports mouse and touch) on the canvas.
    CanvasPoint toCanvas(float windowX, float windowY) const;
    /// A touch position (0 to 1 over the window, origin top left) on the canvas.
    CanvasPoint touchToCanvas(float normalisedX, float normalisedY) const;

private:
    float windowWidth_ = referenceWidth;
    float windowHeight_ = referenceHeight;
    float scale_ = 1;
};

}  // namespace desktop
