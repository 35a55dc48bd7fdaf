#pragma once

#include "engine/ui/CanvasRect.hpp"

namespace engine {

class Object;

/// The screen the UI is laid out for: its size in pixels, and how far from its left and right edges
/// the UI keeps clear of a notch or rounded corners.
struct UiScreen {
    int width = 1280, height = 720;
    int safeLeft = 0, safeRight = 0;
};

/// Where the layout put a widget: its rectangle, and the scale its children's offsets take.
struct UiPlacement {
    CanvasRect rect;
    float scaleX = 1, scaleY = 1;
};

/// Lays the UI out on a screen. The canvas is fitted to the safe part of the screen so that the
/// reference resolution fits inside it whole: a wider screen shows more canvas to the sides, a
/// taller one more above and below. Each canvas's root spans the safe part; a widget is placed on
/// its parent's rectangle by its UiRect (anchor, offset, size, stretch, pivot), scaled by its
/// object's scale.
class UiLayout {
public:
    static constexpr float referenceWidth = 1280;
    static constexpr float referenceHeight = 720;
    /// The largest text drawn, in canvas units: a taller one would not fit on any screen.
    static constexpr int maxFontSize = 1024;

    UiLayout() { setScreen({}); }

    /// Sizes below a pixel count as a pixel; the insets leave at least a pixel of safe width.
    void setScreen(UiScreen screen);
    const UiScreen& screen() const { return screen_; }

    /// Screen pixels per canvas unit.
    float scale() const { return scale_; }
    /// The whole screen in canvas units.
    CanvasPoint canvasSize() const;
    /// The part of the screen clear of the insets, in canvas units.
    CanvasRect safeArea() const;

    /// A canvas root's placement: the safe area, at the root's own scale.
    UiPlacement canvasPlacement(const Object& root) const;
    /// An object's placement on its parent's: by its UiRect, or the parent's rectangle without one.
    static UiPlacement place(const Object& object, const UiPlacement& parent);
    /// An object's placement, worked out from the canvas above it (or its topmost parent).
    UiPlacement placementOf(const Object& object) const;
    /// A text's size on the canvas at a vertical scale, rounded, within 0 to maxFontSize.
    static int fontSize(int size, float scaleY);

    /// A window position (pixels, origin top left, as SDL gives mouse and touch) on the canvas.
    CanvasPoint fromWindow(float x, float yFromTop) const;
    /// A canvas rectangle in screen pixels, origin bottom left.
    CanvasRect toPixels(const CanvasRect& rect) const;

private:
    UiScreen screen_;
    float scale_ = 1;
};

}  // namespace engine
