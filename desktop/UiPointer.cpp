/*
 * Turns pointer presses, moves and releases into button and slider changes, using one slot for
 * each pointer that holds something. A press asks the view for the topmost hit and claims a free
 * slot; later moves and the release find that slot by pointer id. A button is told to release only
 * when no active slot still holds it, so a slot must give up its button before letGo() is called.
 */
#include "desktop/UiPointer.hpp"

#include <algorithm>

#include "desktop/UiView.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"

namespace desktop {

UiPointer::Held* UiPointer::find(std::int64_t pointer) {
    for (Held& held : held_)
        if (held.active && held.pointer == pointer) return &held;
    return nullptr;
}

bool UiPointer::heldByAnyone(const engine::Button& button) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const Held& held) { return held.active && held.button.get() == &button; });
}

void UiPointer::letGo(engine::Button& button, bool overButton) {
    if (!heldByAnyone(button)) button.pointerRelease(overButton);
}

// A pointer at x 150 on a rectangle starting at 100 with width 200 gives 0.25, so a range of 0 to
// 10 yields 2.5. Beyond either end the value stays at the limit.
void UiPointer::drag(engine::Slider& slider, const CanvasRect& rect, CanvasPoint point) {
    if (rect.width <= 0) return;
    const float fraction = std::clamp((point.x - rect.x) / rect.width, 0.0f, 1.0f);
    slider.value = slider.minValue + fraction * (slider.maxValue - slider.minValue);
}

void UiPointer::press(std::int64_t pointer, CanvasPoint point, const UiView& view) {
    if (find(pointer)) return;
    const UiHit* hit = view.hitAt(point);
    if (!hit || (!hit->button && !hit->slider)) return;
    if (hit->button && !hit->button->interactable) return;
    const auto slot = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return !h.active; });
    if (slot == held_.end()) return;
    // Must be asked before the slot is filled, or this press would count itself and pointerDown()
    // would be skipped.
    const bool alreadyDown = hit->button && heldByAnyone(*hit->button);
    *slot = {pointer, hit->button, hit->slider, true};
    if (hit->button && !alreadyDown) hit->button->pointerDown();
    if (hit->slider) {
        sliderRects_[static_cast<std::size_t>(slot - held_.begin())] = hit->rect;
        drag(*hit->slider, hit->rect, point);
    }
}

void UiPointer::move(std::int64_t pointer, CanvasPoint point, const UiView& view) {
    if (pointer == mouse) {
        const UiHit* hit = view.hitAt(point);
        hovered_ = hit && hit->button && hit->button->interactable ? hit->button : nullptr;
    }
    Held* held = find(pointer);
    if (!held) return;
    // Uses the rectangle stored at press time, so the drag goes on when the pointer strays off the
    // slider.
    if (held->slider) drag(*held->slider, sliderRects_[static_cast<std::size_t>(held - held_.data())], point);
    // Off its button the pointer holds nothing more, and presses nothing it slides onto.
    engine::Button* button = held->button.get();
    if (!button) return;
    const UiHit* hit = view.hitAt(point);
    if (hit && hit->button == button) return;
    held->button = nullptr;
    letGo(*button, false);
}

void UiPointer::release(std::int64_t pointer, CanvasPoint point, const UiView& view) {
    Held* held = find(pointer);
    if (!held) return;
    held->active = false;
    if (engine::Button* button = held->button.get()) {
        held->button = nullptr;
        const UiHit* hit = view.hitAt(point);
        letGo(*button, hit && hit->button == button);
    }
}

void UiPointer::cancelAll() {
    for (Held& held : held_) {
        engine::Button* button = held.active ? held.button.get() : nullptr;
        // With two slots on one button, the first pass finds it still held and the second releases
        // it, once.
        held.active = false;
        held.button = nullptr;
        if (button) letGo(*button, false);
    }
    hovered_ = nullptr;
}

void UiPointer::forgetWidgets() {
    for (Held& held : held_) held.active = false;
    hovered_ = nullptr;
}

}  // namespace desktop
