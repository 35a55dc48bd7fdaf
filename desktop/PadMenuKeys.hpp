#pragma once

#include <optional>

#include <SDL.h>

namespace desktop {

/// A gamepad in the menus: the d-pad and the left stick move the highlight as the arrow keys do, A
/// presses the highlighted button as Enter does. The stick moves it once each time it is tilted past
/// half way (and let back towards the middle before the next). B goes back and Start pauses through
/// the pad's actions (InputMapping). Where the arrows steer (a match), so do these.
class PadMenuKeys {
public:
    static constexpr float tiltedPast = 0.5f;
    static constexpr float backBelow = 0.3f;

    /// The key a controller event stands for in the menus, if any.
    std::optional<SDL_Keycode> keyFor(const SDL_Event& event);
    /// Forgets the stick's tilt (a pad pulled out, the window in the background).
    void reset() { tiltX_ = tiltY_ = 0; }

private:
    static std::optional<SDL_Keycode> keyForButton(Uint8 button);
    /// The new tilt (-1, 0, 1) of one axis of the stick, with some give so a wobble does not repeat.
    static int tiltOf(float value, int before);

    int tiltX_ = 0;
    int tiltY_ = 0;
};

}  // namespace desktop
