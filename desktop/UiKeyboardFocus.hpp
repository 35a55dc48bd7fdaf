#pragma once

#include <vector>

#include <SDL.h>

#include "engine/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace desktop {

class UiRenderer;
class UiView;
struct UiHit;

/// The keyboard's way through the menus: the arrow keys (or Tab and Shift+Tab) move a highlight
/// between the buttons in plain sight, Enter presses the highlighted one. A screen starts on its
/// largest button (PLAY, START; the topmost of equals), so Enter alone gets a player far. While the
/// match's fire button is in plain sight the arrows steer the car and only Tab moves the highlight.
/// Held controls (fire, missile, gas, the on-screen steering) and the pause button, which keys of
/// their own press, are left out.
class UiKeyboardFocus {
public:
    /// Reads a key going down; true when it moved the highlight or pressed a button.
    bool handleKey(SDL_Keycode key, Uint16 modifiers, const UiView& view);
    /// The highlighted button among those the last draw put in plain sight (the screen's first
    /// choice until a key moves it); null when there is none.
    engine::Button* focused(const UiView& view);
    /// The highlight is drawn until the mouse moves, and again once a key moves it.
    bool shown() const { return shown_; }
    void pointerUsed() { shown_ = false; }
    /// Draws the highlight's frame round the focused button, as the last draw placed it.
    void drawHighlight(UiRenderer& ui, const UiView& view);

private:
    const std::vector<const UiHit*>& choices(const UiView& view);
    const UiHit* current(const UiView& view);
    void move(const UiView& view, float dx, float dy);
    void step(const UiView& view, int by);

    engine::Ref<engine::Button> focused_;
    std::vector<const UiHit*> choices_;
    bool shown_ = true;
};

}  // namespace desktop
