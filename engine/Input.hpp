#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a finger or the mouse did to an on-screen control; or, Call, a method a driver such as the
/// autopilot called on the game's front end itself.
enum class ControlAction { Press, Release, ReleaseAway, Up, Click, Call };

/// Input held or pressed by the player, written by the front end before each frame.
struct Input {
    float steer = 0;     // -1 full left to 1 full right
    float throttle = 0;  // 0 to 1
    float brake = 0;     // 0 to 1
    /// Names of the keys pressed down for this frame ("C", "Space"); the engine forgets them when
    /// the frame ends.
    std::vector<std::string> keysPressed;
    /// Told of every press, release and click of an on-screen control as it happens, with the
    /// control's path (or, for a Call, "CLASS METHOD"): a match's recording. Empty for none.
    std::function<void(ControlAction action, std::string_view what)> controlWatcher;
    /// Grows by one at every click of a button with something bound to its click (not the held
    /// controls such as the fire button), so that a front end can sound it.
    unsigned buttonClicks = 0;

    /// Whether the key of that name was pressed for this frame, in any letter case.
    bool keyPressed(std::string_view name) const {
        return std::ranges::any_of(keysPressed, [name](const std::string& key) {
            return std::ranges::equal(key, name, [](char a, char b) { return lower(a) == lower(b); });
        });
    }

private:
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

}  // namespace engine
