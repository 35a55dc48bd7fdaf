#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <SDL.h>

namespace desktop {

/// What the player can do, whatever device they do it with.
enum class Action { SteerLeft, SteerRight, Fire, Missile, Pause, Camera, FullScreen };
inline constexpr std::size_t actionCount = 7;

/// The one place where keys, gamepad buttons and sticks turn into game actions.
///
///   The car accelerates on its own: nothing is bound to the throttle.
///   Keyboard: Left/A and Right/D steer, Space (held) fires, M fires a missile, Esc or P pauses,
///   F11 toggles full screen; in the menus, where nothing pauses, Esc goes back. Every key also reaches the game by name, so C, the cars' camera
///   key, changes the chase camera's view.
///   Gamepad: left stick or d-pad steers, A or the right trigger (held) fires, B fires a missile,
///   Start pauses, Y presses the pause menu's camera button; in the menus the d-pad and stick move
///   the highlight and A presses (PadMenuKeys), B goes back.
///   Fire, missile, pause and camera press the game's on-screen control of that name (held
///   while the key or button is held), so every device drives the same bindings.
class InputMapping {
public:
    static std::optional<Action> actionForKey(SDL_Keycode key);
    static std::optional<Action> actionForButton(SDL_GameControllerButton button);
    /// The object name of the on-screen control an action presses; empty when it has none.
    static std::string_view screenControl(Action action);
    /// The control the action presses where its own is not on screen: where there is nothing to
    /// pause (the menus, the level list), Esc and Start press the screen's BACK, and so does B where
    /// there is no missile button.
    static std::string_view fallbackControl(Action action);

    /// Reads one SDL event (keys, gamepad buttons and axes); others are ignored.
    void handle(const SDL_Event& event);
    /// Forgets everything held, e.g. when the window loses focus and key releases go elsewhere.
    void releaseAll();
    /// Call once per frame after the frame's events: clears the "pressed this frame" marks.
    void endFrame();

    bool held(Action action) const;
    /// True in the frame the action went down (key repeats do not count).
    bool pressed(Action action) const { return pressed_[index(action)]; }
    /// -1 full left to 1 full right, from keys, d-pad and stick together.
    float steer() const;

    static constexpr float stickDeadZone = 0.2f;
    static constexpr float triggerThreshold = 0.35f;

private:
    static std::size_t index(Action action) { return static_cast<std::size_t>(action); }
    // Counts of keys and buttons held per action: releasing A must not cancel a held Left.
    void setHeld(std::array<int, actionCount>& counts, Action action, bool down);

    std::array<int, actionCount> keys_{};
    std::array<int, actionCount> buttons_{};
    std::array<bool, actionCount> pressed_{};
    float stickX_ = 0;
    bool triggerFire_ = false;
};

}  // namespace desktop
