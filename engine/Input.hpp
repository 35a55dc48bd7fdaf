#pragma once

namespace engine {

/// Driving input held by the player, written by the front end before each frame.
struct Input {
    float steer = 0;     // -1 full left to 1 full right
    float throttle = 0;  // 0 to 1
    float brake = 0;     // 0 to 1
};

}  // namespace engine
