#include "vehicle/ArcadeDrive.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/PortableMath.hpp"

namespace vehicle {

using engine::Vec3;

DriveMotion ArcadeDrive::onGround(const DriveMotion& now, Vec3 forward, const DriveInput& input,
                                  const DriveSettings& settings, bool engineRunning, float seconds) {
    const Vec3 heading = Vec3{forward.x, 0, forward.z}.normalized();
    if (heading == Vec3{}) return now;
    const Vec3 right{heading.z, 0, -heading.x};
    const float ahead = dot(now.velocity, heading);
    const float sideways = dot(now.velocity, right);

    const float newAhead = alongHeading(ahead, input, settings, engineRunning, seconds);
    const float grip = settings.maxLateralAcceleration * seconds;
    const float newSideways = sideways - std::clamp(sideways, -grip, grip);

    DriveMotion next;
    next.velocity = heading * newAhead + right * newSideways + Vec3{0, now.velocity.y, 0};
    next.angularVelocity = now.angularVelocity;
    const float turning = turningSpeed(newAhead, input, settings, engineRunning);
    // Scrubbing, the turn is set outright: the rail's contact takes back any gentler one every step.
    const float response = turning > newAhead ? 1.0f : std::min(1.0f, settings.yawResponse * seconds);
    next.angularVelocity.y += (turnRate(turning, input.steer, settings) - now.angularVelocity.y) * response;
    return next;
}

float ArcadeDrive::alongHeading(float speed, const DriveInput& input, const DriveSettings& s, bool engineRunning,
                                float seconds) {
    const float top = std::max(s.topSpeed, 0.1f);
    float change = 0;
    if (engineRunning && input.throttle > 0 && speed < top) {
        const float share = std::clamp(speed / top, 0.0f, 1.0f);
        change += input.throttle * s.acceleration * (1 - 0.5f * share) * seconds;
    }
    if (input.brake > 0) {
        if (speed > 0.5f) {
            change -= input.brake * s.brakeDeceleration * seconds;
        } else if (engineRunning && speed > -s.reverseSpeed) {
            change -= input.brake * 0.5f * s.acceleration * seconds;
        }
    }
    if (input.throttle <= 0 && input.brake <= 0) {
        change -= std::copysign(std::min(s.coastDeceleration * seconds, std::abs(speed)), speed);
    }
    if (speed > top) change -= std::min(s.overSpeedDeceleration * seconds, speed - top);

    float result = speed + change;
    // Throttle alone never passes the top speed, and braking stops the car before it reverses.
    if (speed <= top && result > top) result = top;
    if (speed > 0.5f && input.brake > 0 && result < 0) result = 0;
    return result;
}

// Turning needs the car to roll, and a car pushed nose-first into a guard rail does not: with only
// the steering left to the player it would stay there for good. Its driven wheels scrub round, so
// while the throttle is held it turns as if rolling at the scrub speed at least.
float ArcadeDrive::turningSpeed(float ahead, const DriveInput& input, const DriveSettings& s, bool engineRunning) {
    if (!engineRunning || input.throttle <= 0) return ahead;
    return std::max(ahead, input.throttle * s.scrubSpeed);
}

float ArcadeDrive::turnRate(float speed, float steer, const DriveSettings& s) {
    if (steer == 0) return 0;
    const float share = std::clamp(std::abs(speed) / std::max(s.highSpeedAt, 0.1f), 0.0f, 1.0f);
    const float degrees = (s.steerAngle + (s.highSpeedSteerAngle - s.steerAngle) * share) * std::clamp(steer, -1.0f, 1.0f);
    const float rate = speed * engine::portable::tan(degrees * std::numbers::pi_v<float> / 180) / std::max(s.wheelbase, 0.1f);
    const float limit = s.maxLateralAcceleration / std::max(std::abs(speed), 1.0f);
    return std::clamp(rate, -limit, limit);
}

}  // namespace vehicle
