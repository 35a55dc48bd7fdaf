#pragma once

#include <array>

#include <SDL.h>

#include "autopilot/Hands.hpp"

namespace desktop {

/// The autopilot's hands on the keyboard: everything it does reaches the game as SDL key events,
/// read in the next frame by the same code as a player's keys. The steering keys are held for
/// the share of frames the wanted steering asks (half right: Right held every other frame). Call
/// `endFrame` once per frame after the autopilot.
class KeyboardHands : public autopilot::Hands {
public:
    /// The menu walk knows the way to level 1 with the garage's first car: Enter on PLAY, three
    /// times Right to LEVEL 1, Enter.
    static bool knowsTheWay(int level, int car) { return level == 1 && car == 0; }

    bool launch(int level, int car) override;
    void steer(float value) override { steer_ = value; }
    void holdFire(bool held) override { fireWanted_ = held; }
    void tapMissile() override { missileWanted_ = true; }
    void confirm() override { enterWanted_ = true; }

    /// Posts the frame's key presses and releases.
    void endFrame();

private:
    /// A key held while `wanted`, posting only the changes.
    struct Key {
        SDL_Keycode code;
        bool down = false;
        void hold(bool wanted);
    };
    /// A tap: down for one frame, up the next, never two in a row.
    void tap(Key& key, bool& wanted);

    Key left_{SDLK_LEFT}, right_{SDLK_RIGHT}, fire_{SDLK_SPACE}, missile_{SDLK_m}, enter_{SDLK_RETURN};
    float steer_ = 0;
    float owed_ = 0;  // steering asked for and not yet given
    bool fireWanted_ = false, missileWanted_ = false, enterWanted_ = false, rightWanted_ = false;
    bool menuWalk_ = false;
    int menuFrames_ = 0;
};

}  // namespace desktop
