/*
 * Converts between screen pixels and canvas units and turns widget data into rectangles. setScreen
 * bounds the screen and derives the one scale that the conversions share; placement starts from
 * the safe area at a root and comes down one parent at a time through place, each result being the
 * input for the next level.
 */
#include "engine/ui/UiLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Object.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

void UiLayout::setScreen(UiScreen screen) {
    screen.width = std::max(1, screen.width);
    screen.height = std::max(1, screen.height);
    screen.safeLeft = std::clamp(screen.safeLeft, 0, screen.width - 1);
    // The left inset is bounded first and the right one gets what remains: at width 100, insets of
    // 80 and 50 become 80 and 19. One pixel is left, so the scale stays above zero and can be
    // divided by.
    screen.safeRight = std::clamp(screen.safeRight, 0, screen.width - 1 - screen.safeLeft);
    screen_ = screen;
    const auto safeWidth = static_cast<float>(screen.width - screen.safeLeft - screen.safeRight);
    // The smaller ratio makes the reference fit both ways: 1920 x 720 without insets gives
    // min(1.5, 1) = 1.
    scale_ = std::min(safeWidth / referenceWidth, static_cast<float>(screen.height) / referenceHeight);
}

CanvasPoint UiLayout::canvasSize() const {
    return {static_cast<float>(screen_.width) / scale_, static_cast<float>(screen_.height) / scale_};
}

CanvasRect UiLayout::safeArea() const {
    const CanvasPoint size = canvasSize();
    const float left = static_cast<float>(screen_.safeLeft) / scale_;
    const float right = static_cast<float>(screen_.safeRight) / scale_;
    return {left, 0, size.x - left - right, size.y};
}

UiPlacement UiLayout::canvasPlacement(const Object& root) const {
    const Vec3 scale = root.transform().localScale();
    return {safeArea(), scale.x, scale.y};
}

UiPlacement UiLayout::place(const Object& object, const UiPlacement& parent) {
    const Vec3 local = object.transform().localScale();
    UiPlacement placed{parent.rect, parent.scaleX * local.x, parent.scaleY * local.y};
    const auto* rect = object.getComponent<UiRect>();
    // Without a UiRect the local position is ignored, but the local scale still reaches the
    // children.
    if (!rect) return placed;
    const Vec3 offset = object.transform().localPosition();
    // The offset takes the parent's scale, while the size also takes the object's own. On a parent
    // 1000 wide at x 0, all scales 1, anchor 0.5, offset 10, size 100 and pivot 0.5 put the pivot
    // at 510 and the left edge at 460.
    const float pivotX = parent.rect.x + rect->anchor.x * parent.rect.width + offset.x * parent.scaleX;
    const float pivotY = parent.rect.y + rect->anchor.y * parent.rect.height + offset.y * parent.scaleY;
    placed.rect.width = rect->size.x * placed.scaleX + rect->stretch.x * parent.rect.width;
    placed.rect.height = rect->size.y * placed.scaleY + rect->stretch.y * parent.rect.height;
    placed.rect.x = pivotX - rect->pivot.x * placed.rect.width;
    placed.rect.y = pivotY - rect->pivot.y * placed.rect.height;
    return placed;
}

UiPlacement UiLayout::placementOf(const Object& object) const {
    // A Canvas ends the climb even when it has a parent.
    if (!object.parent() || object.getComponent<Canvas>()) return canvasPlacement(object);
    return place(object, placementOf(*object.parent()));
}

// A scale from data or code can be anything; the size stays one an int holds.
int UiLayout::fontSize(int size, float scaleY) {
    const float scaled = static_cast<float>(size) * std::abs(scaleY);
    // The negated test also catches NaN, which must not reach the cast to int.
    if (!(scaled > 0)) return 0;
    if (scaled >= static_cast<float>(maxFontSize)) return maxFontSize;
    return static_cast<int>(scaled + 0.5f);
}

CanvasPoint UiLayout::fromWindow(float x, float yFromTop) const {
    return {x / scale_, (static_cast<float>(screen_.height) - yFromTop) / scale_};
}

CanvasRect UiLayout::toPixels(const CanvasRect& rect) const {
    return {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
}

}  // namespace engine
