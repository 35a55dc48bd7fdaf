/*
 * Turns SDL events into the state of each action: handle() updates what keys, buttons, stick and
 * trigger hold, and held(), pressed() and steer() read it. Keys and buttons are counted apart and
 * joined in held(), so an action stays held until its last source lets go. A press is marked when
 * an action goes from not held to held and lasts until endFrame(), so pressed() has to be read
 * before that call.
 */
#include "desktop/InputMapping.hpp"

#include <algorithm>
#include <cmath>

namespace desktop {

std::optional<Action> InputMapping::actionForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a: return Action::SteerLeft;
        case SDLK_RIGHT:
        case SDLK_d: return Action::SteerRight;
        case SDLK_SPACE: return Action::Fire;
        case SDLK_m: return Action::Missile;
        case SDLK_ESCAPE:
        case SDLK_p: return Action::Pause;
        case SDLK_F11: return Action::FullScreen;
        default: return std::nullopt;
    }
}

std::optional<Action> InputMapping::actionForButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Action::SteerLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Action::SteerRight;
        case SDL_CONTROLLER_BUTTON_A: return Action::Fire;
        case SDL_CONTROLLER_BUTTON_B: return Action::Missile;
        case SDL_CONTROLLER_BUTTON_START: return Action::Pause;
        case SDL_CONTROLLER_BUTTON_Y: return Action::Camera;
        default: return std::nullopt;
    }
}

std::string_view InputMapping::screenControl(Action action) {
    switch (action) {
        case Action::Fire: return "fire button";
        case Action::Missile: return "missile button";
        case Action::Pause: return "pause button";
        case Action::Camera: return "camera button";
        default: return {};
    }
}

std::string_view InputMapping::fallbackControl(Action action) {
    // The pad's B goes back where there is no missile to fire, as Esc does where there is nothing to pause.
    return action == Action::Pause || action == Action::Missile ? "back button" : std::string_view{};
}

void InputMapping::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats would raise the count again and again while the single release lowers it
            // once, leaving the action held.
            if (event.key.repeat) return;
            if (const auto action = actionForKey(event.key.keysym.sym)) setHeld(keys_, *action, event.type == SDL_KEYDOWN);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            if (const auto action = actionForButton(button)) setHeld(buttons_, *action, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis runs from -32768 to 32767, so full left comes out just below -1 without
            // the clamp.
            const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // A raw 5000 is about 0.15 and counts as centred; 8000 is about 0.24 and passes
                // unscaled.
                stickX_ = std::abs(value) < stickDeadZone ? 0.0f : value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                const bool down = value > triggerThreshold;
                // Checked before triggerFire_ changes, or held() would already be true and the
                // press lost. With Space down, the trigger adds no second press.
                if (down && !held(Action::Fire)) pressed_[index(Action::Fire)] = true;
                triggerFire_ = down;
            }
            return;
        }
        default: return;
    }
}

void InputMapping::setHeld(std::array<int, actionCount>& counts, Action action, bool down) {
    // Also checked before the count rises: with Left held, pressing A brings the count to 2 but
    // marks no new press.
    if (down && !held(action)) pressed_[index(action)] = true;
    int& count = counts[index(action)];
    // A release can arrive after releaseAll() has zeroed the count, which must not go negative or
    // the next press would not register.
    count = down ? count + 1 : std::max(0, count - 1);
}

// Press marks stay until endFrame(), so a press earlier in the same frame is still seen.
void InputMapping::releaseAll() {
    keys_.fill(0);
    buttons_.fill(0);
    stickX_ = 0;
    triggerFire_ = false;
}

void InputMapping::endFrame() { pressed_.fill(false); }

bool InputMapping::held(Action action) const {
    return keys_[index(action)] > 0 || buttons_[index(action)] > 0 || (action == Action::Fire && triggerFire_);
}

float InputMapping::steer() const {
    // Left and right together cancel out; a right key with the stick at -0.5 gives 0.5.
    const float digital = (held(Action::SteerRight) ? 1.0f : 0.0f) - (held(Action::SteerLeft) ? 1.0f : 0.0f);
    return std::clamp(digital + stickX_, -1.0f, 1.0f);
}

}  // namespace desktop
