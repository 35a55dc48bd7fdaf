#pragma once

namespace autopilot {

/// The autopilot's hands when it plays through a device instead of working the game's controls
/// directly: the drawn game hands it a keyboard, so that it plays with the keys alone.
class Hands {
public:
    virtual ~Hands() = default;
    /// Called once per frame before the others: the menu walk to the level, one step a call; true
    /// once the level's button is pressed.
    virtual bool launch(int level, int car) = 0;
    /// -1 full left to 1 full right.
    virtual void steer(float value) = 0;
    virtual void holdFire(bool held) = 0;
    virtual void tapMissile() = 0;
    /// Presses the button a screen puts forward (the briefing's START, the refill offer's OK).
    virtual void confirm() = 0;
};

}  // namespace autopilot
