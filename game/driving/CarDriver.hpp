#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Field.hpp"
#include "engine/Quat.hpp"
#include "engine/Ref.hpp"

namespace engine {
class AudioSource;
class Collider;
class Component;
class Light;
class Object;
}  // namespace engine

namespace physics {
class BoxCollider;
class RigidBody;
}  // namespace physics

namespace game {

class KZ_GamePlayHandler;
class RoadLanes;

enum class ChangingLines { Straight, Right, Left };
inline constexpr std::array<std::string_view, 3> changingLinesNames{"Straight", "Right", "Left"};
inline std::span<const std::string_view> enumNames(ChangingLines) { return changingLinesNames; }

enum class SignalsOn { Off, Right, Left, All };
inline constexpr std::array<std::string_view, 4> signalsOnNames{"Off", "Right", "Left", "All"};
inline std::span<const std::string_view> enumNames(SignalsOn) { return signalsOnNames; }

/// What sets one kind of road car apart in the shared driving model.
struct CarProfile {
    float laneChangeYaw;                           // degrees turned while changing lanes
    float sensingWidth;                            // sensing volume width, in body widths
    std::array<float, 3> cruiseSpeedByPlayerCar;   // top speed for player cars 0 to 2
    float mainMenuSpeed;                           // the showcase copy's top speed
    bool brakesWhenClose;                          // brake lights follow the spacing value
};

/// The driving model of the enemy and the traffic cars: lanes, cruise speed, sensing, lights,
/// wheels and engine sound. Each car component holds one and hands itself in as `car`.
class CarDriver {
public:
    explicit CarDriver(const CarProfile& profile) : profile_(profile) {}

    /// The fields both kinds of car show under the same names.
    void describeFields(engine::FieldVisitor& v);

    /// Builds the body settings, lights, sensing volume, engine sound and layers. `ramTrigger` is the
    /// car's turbo-ram trigger, or null when it has none.
    void create(engine::Component& car, engine::Component* ramTrigger);
    /// Finds the scene's gameplay handler and lane markers if creation came before them.
    void findScene(engine::Component& car);
    /// Cruise speed by the chosen player car (when `followPlayerCar`) or the showcase speed.
    void setCruiseSpeed(engine::Component& car, bool followPlayerCar);
    void switchLightsToPerVertex();

    /// True when the match is over: the car should park.
    static bool matchOver();
    /// Copies the world x and tells whether the car has left the road sideways.
    bool offRoadSideways(engine::Component& car);
    /// The turbo-ram trigger beside the car (when it has one) acts exactly while `armed`.
    void armRamTrigger(bool armed);
    /// The body is passable while `passable`, solid otherwise.
    void setBodyPassable(bool passable);
    /// Spawn protection, lights and wheels for one frame.
    void frameStep(float frameTime);

    void physicsStep(engine::Component& car, float stepTime);
    /// A collider stays in the sensing volume; true when it is a solid car body that counts.
    bool senses(const engine::Collider& other) const;
    /// Starts a lane change to either side when going straight.
    void startRandomLaneChange(engine::Component& car);
    /// A collider left the sensing volume: back to cruise speed if it was a car.
    void sensingEnded(const engine::Collider& other);
    /// The body hit something; true when it came after the spawn protection, and the hazards are on.
    bool collided();
    void reAligned(engine::Component& car);

    static constexpr float heldDistance = 50.0f;
    static constexpr float roadHalfWidth = 6.0f;
    static constexpr float spawnProtectionTime = 0.5f;

    engine::Ref<physics::BoxCollider> bodyCollider;
    std::vector<engine::Ref<engine::Object>> wheelModels;
    std::vector<engine::Ref<engine::Light>> headLights;
    std::vector<engine::Ref<engine::Light>> brakeLights;
    std::vector<engine::Ref<engine::Light>> signalLights;
    std::string engineSound;
    float maximumSpeed = 10.0f;
    float u_speed = 10.0f;
    bool mainManu = false;

    engine::Ref<physics::RigidBody> rigid;
    engine::Ref<physics::BoxCollider> colliderchild;
    engine::Ref<physics::BoxCollider> triggerCollider;
    ChangingLines changingLines = ChangingLines::Straight;
    int currentLine = 0;
    float _maximumSpeed = 10.0f;
    float desiredSpeed = 0.0f;
    float distance = heldDistance;
    engine::Quat steeringAngle;
    float wheelRotation = 0.0f;
    bool headlightsOn = false;
    bool brakingOn = false;
    SignalsOn signalsOn = SignalsOn::Off;
    float signalTimer = 0.0f;
    float spawnProtection = 0.0f;
    engine::Ref<engine::AudioSource> engineSoundSource;
    float vehtrans = 0.0f;

private:
    void buildSensingVolume(engine::Component& car);
    void buildEngineSound(engine::Component& car);
    void putOnLayers(engine::Object& root) const;
    void steerTowardsLane(engine::Component& car);
    void settleInLane(engine::Component& car);
    void blinkSignals();
    void fadeLamps(float frameTime);
    void spinWheels(float frameTime);

    CarProfile profile_;
    int trafficMask_ = 0;  // the traffic-car layer's mask, read at creation
    engine::Ref<engine::Component> ramTrigger_;
    engine::Ref<KZ_GamePlayHandler> handler_;
    engine::Ref<RoadLanes> lanes_;
};

}  // namespace game
