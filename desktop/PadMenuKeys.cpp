/*
 * Turns controller events into the arrow and Return keys. Buttons map directly; the left stick
 * acts as a d-pad, with the last tilt of each axis remembered so that one push gives one key, not
 * one per motion event.
 */
#include "desktop/PadMenuKeys.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {

std::optional<SDL_Keycode> PadMenuKeys::keyForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
        case SDL_CONTROLLER_BUTTON_A: return SDLK_RETURN;
        default: return std::nullopt;
    }
}

// Between the two thresholds the earlier tilt stands, so a stick trembling near one of them
// doesn't repeat the key.
int PadMenuKeys::tiltOf(float value, int before) {
    if (value >= tiltedPast) return 1;
    if (value <= -tiltedPast) return -1;
    return std::abs(value) < backBelow ? 0 : before;
}

std::optional<SDL_Keycode> PadMenuKeys::keyFor(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) return keyForButton(event.cbutton.button);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) reset();
    if (event.type != SDL_CONTROLLERAXISMOTION) return std::nullopt;
    // The axis reaches -32768, which would come out just past -1.
    const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int before = std::exchange(tiltX_, tiltOf(value, tiltX_));
        if (tiltX_ != before && tiltX_ != 0) return tiltX_ > 0 ? SDLK_RIGHT : SDLK_LEFT;
    } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's stick y grows downwards.
        const int before = std::exchange(tiltY_, tiltOf(value, tiltY_));
        if (tiltY_ != before && tiltY_ != 0) return tiltY_ > 0 ? SDLK_DOWN : SDLK_UP;
    }
    return std::nullopt;
}

}  // namespace desktop
