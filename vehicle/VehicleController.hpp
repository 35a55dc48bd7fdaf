#pragma once

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "vehicle/ArcadeDrive.hpp"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

namespace physics {
class RigidBody;
}

namespace vehicle {

/// Drives a car on the rigid body of its object with the arcade model: throttle, brake and steering
/// from the engine's input, from code, or full throttle from a held gas control. Works its head and
/// brake lights, its engine sound, and the switches the gameplay handler's events flip.
class VehicleController : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    /// The rigid body of the controller created last: in a match, the player's car.
    static inline engine::Ref<physics::RigidBody> lastCreatedBody;

    physics::RigidBody* body() const;
    /// Current speed in km/h.
    float speedKmh() const { return speed; }
    /// Where the centre of mass is, in world coordinates.
    engine::Vec3 centerOfMassPosition() const;
    bool braking() const { return braking_; }

    void setCanControl(bool can) { canControl = can; }
    void setEngineRunning(bool running) { engineRunning = running; }
    void setLowBeamHeadlights(bool on) { lowBeamHeadlightsOn = on; }
    void setHighBeamHeadlights(bool on) { highBeamHeadlightsOn = on; }

    // Reactions to the gameplay handler's events.
    void onPlayerSpawned();
    void onPlayerDisabled();
    void onPlayerEnabled();
    void onPlayerCrashed();

    void onCreated() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onDestroyed() override;

    // Handling, km/h, degrees and newton-metres as the modification shop reads and writes them.
    float maxSpeed = 220;
    float acceleration = 9;              // units per second squared from standstill
    float brakeTorque = 1000;            // per wheel
    float steerAngle = 35;
    float highSpeedSteerAngle = 10;
    float highSpeedSteerAngleAtSpeed = 100;
    float maxLateralAcceleration = 10;
    float reverseSpeed = 20;
    float wheelbase = 2.6f;
    float wheelRadius = 0.35f;
    float steeringSpeed = 6;             // how fast the wheel follows the input, full lock per second
    float groundCheckDistance = 1.2f;    // below the centre of mass
    bool keepUpright = true;             // freezes roll and pitch, so it never turns over

    // Switches.
    bool canControl = true;
    bool engineRunning = true;
    bool lowBeamHeadlightsOn = false;
    bool highBeamHeadlightsOn = false;
    /// When set the input below is used instead of the engine's.
    bool externalInput = false;
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;

    // Lamps and sound.
    std::vector<engine::Ref<engine::Light>> headLights;
    std::vector<engine::Ref<engine::Light>> brakeLights;
    /// The visible wheels, whose model the garage can change.
    std::vector<engine::Ref<engine::Object>> wheelModels;
    float lowBeamIntensity = 1;
    float highBeamIntensity = 2.5f;
    std::string engineSound;             // clip of the engine loop; none when empty
    float idlePitch = 0.8f;
    float topPitch = 2;

    // Points on the car, found by name among its parts when not set.
    engine::Ref<engine::Object> centerOfMassPoint;
    engine::Ref<engine::Object> hoodCamera;
    engine::Ref<engine::Object> thirdPersonCamera;
    std::string centerOfMassName = "COM";
    std::string hoodCameraName = "hood camera";
    std::string thirdPersonCameraName = "third person camera";
    std::string cameraKey = "C";         // the key that switches camera views

    float speed = 0;                     // km/h, as of the last physics step

private:
    DriveInput readInput() const;
    DriveSettings settings() const;
    bool grounded() const;
    void steerTowards(float wanted);
    void findPoints();
    void workLights();
    void workEngineSound();

    engine::Ref<physics::RigidBody> body_;
    engine::Ref<engine::AudioSource> engineSource_;
    float steer_ = 0;
    bool braking_ = false;
};

}  // namespace vehicle
