/*
 * Chooses which button the keyboard acts on, from the hits the view holds. Each key that needs the
 * focus goes through current(), which rebuilds choices_ in reading order and keeps the focused
 * button if it is still among them, or else picks a new one. move() and step() then search that
 * fresh list and store the result in focused_. The focus is kept as a button and not as a hit,
 * because choices_ points into the view's own list and is good only while that list stands.
 */
#include "desktop/UiKeyboardFocus.hpp"

#include <algorithm>
#include <cmath>

#include "desktop/InputMapping.hpp"
#include "desktop/UiRenderer.hpp"
#include "desktop/UiView.hpp"
#include "engine/Object.hpp"

namespace desktop {

namespace {

CanvasPoint centre(const CanvasRect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }

// Compares addresses, so the hit must be the view's own element, not a copy. Only the centre
// counts: a button with a covered corner is still in sight, one with a covered centre is not.
bool inPlainSight(const UiHit& hit, const UiView& view) { return view.hitAt(centre(hit.rect)) == &hit; }

bool named(const engine::Button& button, Action action) {
    return button.object().name() == InputMapping::screenControl(action);
}

// Buttons a click works; held controls and the pause button have keys of their own.
bool choosable(const UiHit& hit, const UiView& view) {
    const engine::Button* button = hit.button;
    return button && button->interactable && button->isActiveAndEnabled() && !button->onClick.empty() &&
           button->onPointerDown.empty() && !named(*button, Action::Pause) && inPlainSight(hit, view);
}

bool fireButtonShown(const UiView& view) {
    return std::any_of(view.hits().begin(), view.hits().end(), [&](const UiHit& hit) {
        return hit.button && named(*hit.button, Action::Fire) && inPlainSight(hit, view);
    });
}

// Top to bottom (the canvas's y grows upwards), then left to right.
bool readsBefore(const UiHit* a, const UiHit* b) {
    const CanvasPoint p = centre(a->rect), q = centre(b->rect);
    // Centres up to 4 units apart in height count as one row: at y 100 and 103 the one further
    // left comes first.
    if (std::abs(p.y - q.y) > 4) return p.y > q.y;
    return p.x < q.x;
}

float area(const CanvasRect& rect) { return rect.width * rect.height; }

}  // namespace

// Returns the member itself, so the next call overwrites what an earlier caller still holds.
const std::vector<const UiHit*>& UiKeyboardFocus::choices(const UiView& view) {
    choices_.clear();
    for (const UiHit& hit : view.hits()) {
        if (choosable(hit, view)) choices_.push_back(&hit);
    }
    std::stable_sort(choices_.begin(), choices_.end(), readsBefore);
    return choices_;
}

const UiHit* UiKeyboardFocus::current(const UiView& view) {
    const auto& all = choices(view);
    if (all.empty()) return nullptr;
    for (const UiHit* hit : all) {
        if (hit->button == focused_.get()) return hit;
    }
    // A new screen: its largest button, the first of equals in reading order.
    float largest = 0;
    for (const UiHit* hit : all) largest = std::max(largest, area(hit->rect));
    // Areas within 1% count as equal: with 10000 the largest, 9950 passes and wins if it reads
    // first. The largest itself passes, so the search finds a button and may be dereferenced.
    const UiHit* first = *std::find_if(all.begin(), all.end(), [&](const UiHit* hit) { return area(hit->rect) >= largest * 0.99f; });
    focused_ = first->button;
    return first;
}

engine::Button* UiKeyboardFocus::focused(const UiView& view) {
    const UiHit* hit = current(view);
    return hit ? hit->button : nullptr;
}

bool UiKeyboardFocus::handleKey(SDL_Keycode key, Uint16 modifiers, const UiView& view) {
    // With the fire button in sight the arrow keys return false, left for the caller to use.
    const bool arrowsSteer = fireButtonShown(view);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (engine::Button* button = focused(view)) {
                shown_ = true;
                // Comes last because the click may change the screen; the button is not touched
                // afterwards.
                button->click();
                return true;
            }
            return false;
        case SDLK_TAB: step(view, (modifiers & KMOD_SHIFT) ? -1 : 1); return true;
        case SDLK_LEFT: if (arrowsSteer) return false; move(view, -1, 0); return true;
        case SDLK_RIGHT: if (arrowsSteer) return false; move(view, 1, 0); return true;
        // Up is +1 because the canvas's y grows upwards.
        case SDLK_UP: if (arrowsSteer) return false; move(view, 0, 1); return true;
        case SDLK_DOWN: if (arrowsSteer) return false; move(view, 0, -1); return true;
        default: return false;
    }
}

// To the nearest button that way, straight ahead counting less than off to the side.
void UiKeyboardFocus::move(const UiView& view, float dx, float dy) {
    // This call also refills choices_, which the loop below reads.
    const UiHit* from = current(view);
    shown_ = true;
    if (!from) return;
    const CanvasPoint c = centre(from->rect);
    const UiHit* best = nullptr;
    float bestScore = 0;
    for (const UiHit* hit : choices_) {
        const CanvasPoint p = centre(hit->rect);
        const float along = (p.x - c.x) * dx + (p.y - c.y) * dy;
        // Leaves out the current button itself, at 0, and those level with it or behind.
        if (along <= 1) continue;
        // Sideways distance counts double. Going right, a button 100 straight ahead scores 100,
        // while one 60 ahead and 30 to the side scores 60 + 2 * 30 = 120 and loses.
        const float score = along + 2 * std::abs((p.x - c.x) * dy - (p.y - c.y) * dx);
        if (!best || score < bestScore) {
            best = hit;
            bestScore = score;
        }
    }
    if (best) focused_ = best->button;
}

void UiKeyboardFocus::step(const UiView& view, int by) {
    const UiHit* from = current(view);
    shown_ = true;
    if (!from) return;
    const auto at = std::find(choices_.begin(), choices_.end(), from) - choices_.begin();
    const auto count = static_cast<std::ptrdiff_t>(choices_.size());
    // The remainder of a negative number is negative in C++, hence the added count: from the first
    // of 3, a step of -1 gives (-1 + 3) % 3 = 2, the last.
    focused_ = choices_[static_cast<std::size_t>(((at + by) % count + count) % count)]->button;
}

void UiKeyboardFocus::drawHighlight(UiRenderer& ui, const UiView& view) {
    if (!shown_) return;
    const auto& hits = view.hits();
    // Without the test for h.button, an empty focus would match a hit that has no button.
    const auto hit = std::find_if(hits.begin(), hits.end(), [&](const UiHit& h) { return h.button && h.button == focused_.get(); });
    if (hit == hits.end()) return;
    constexpr float gap = 3, line = 4;
    const engine::Color colour{1, 1, 1, 0.95f};
    const CanvasRect r{hit->rect.x - gap, hit->rect.y - gap, hit->rect.width + 2 * gap, hit->rect.height + 2 * gap};
    // The two horizontal bars are longer by a line at each end and fill the corners; the upright
    // ones fit between them.
    ui.drawPanel({r.x - line, r.y - line, r.width + 2 * line, line}, colour);
    ui.drawPanel({r.x - line, r.top(), r.width + 2 * line, line}, colour);
    ui.drawPanel({r.x - line, r.y, line, r.height}, colour);
    ui.drawPanel({r.right(), r.y, line, r.height}, colour);
}

}  // namespace desktop
