#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "game/driving/CarDriver.hpp"

namespace game {

class KZ_TrafficPooling;

/// Drives one civilian traffic car by the shared driving model: its lane at a cruise speed tied to
/// the chosen car, half speed and a swerve when blocked, hazard lights after a crash, passable
/// under nitrous or a monster kill.
class KZ_TrafficCar : public engine::Component {
public:
    using ChangingLines = game::ChangingLines;
    using SignalsOn = game::SignalsOn;

    static const engine::ComponentType Type;
    static const CarProfile profile;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onStart() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void SpeedUp();
    void ChangeLines();
    void correctCarPos();
    void OnReAligned();

    CarDriver driver{profile};
    float initialy = 0;
    bool isCorrectPosition = false;
    bool immobilized = false;
    float halfSpeed = 0;
    bool isnotTraffic = false;
    // The pool this car belongs to and its place there, told as the car comes on the road and leaves it.
    engine::Ref<KZ_TrafficPooling> pool;
    std::uint32_t poolSeat = 0;
};

}  // namespace game
