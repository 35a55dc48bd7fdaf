#pragma once

#include "engine/Vec3.hpp"

namespace vehicle {

/// What the driver asks for: throttle and brake 0 to 1, steering −1 (left) to 1 (right).
struct DriveInput {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
};

/// The handling figures of one car.
struct DriveSettings {
    float topSpeed = 60;                   // units per second
    float acceleration = 9;                // from standstill, thinning out towards the top speed
    float brakeDeceleration = 10;
    float reverseSpeed = 6;
    float coastDeceleration = 0.5f;        // rolling without throttle or brake
    float overSpeedDeceleration = 4;       // a boost above the top speed fades at this rate
    float steerAngle = 35;                 // degrees, at a standstill
    float highSpeedSteerAngle = 10;        // degrees, from highSpeedAt on
    float highSpeedAt = 28;                // units per second
    float wheelbase = 2.6f;
    float maxLateralAcceleration = 10;     // grip: how fast sideways sliding is caught, and how hard it turns
    float yawResponse = 10;                // per second
    float scrubSpeed = 3;                  // units per second: how a car held against a wall still turns
};

/// The car's motion on the ground, in world terms.
struct DriveMotion {
    engine::Vec3 velocity;
    engine::Vec3 angularVelocity;
};

/// An arcade car on a rigid body: the tyres are not modelled, the body's velocity is steered
/// directly. It speeds up along its heading, grips sideways up to a limit (so a shove moves it),
/// and turns like a bicycle with the turn rate capped by the grip.
class ArcadeDrive {
public:
    /// The motion after `seconds` on the ground; `forward` is the car's heading (any tilt is ignored).
    static DriveMotion onGround(const DriveMotion& now, engine::Vec3 forward, const DriveInput& input,
                                const DriveSettings& settings, bool engineRunning, float seconds);

private:
    static float alongHeading(float speed, const DriveInput& input, const DriveSettings& settings, bool engineRunning,
                              float seconds);
    static float turningSpeed(float ahead, const DriveInput& input, const DriveSettings& settings, bool engineRunning);
    static float turnRate(float speed, float steer, const DriveSettings& settings);
};

}  // namespace vehicle
