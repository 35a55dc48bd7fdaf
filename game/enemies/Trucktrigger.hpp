#pragma once

#include <array>
#include <string_view>

#include "engine/Component.hpp"

namespace game {

/// The ramp truck's trigger zone: the player's car driving in is hidden while the jump model flies
/// the jump, then put down ahead at the landing point with 80 units per second more forward speed,
/// and the nitrous is left on, so the turbo ram is armed.
class Trucktrigger : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

    void findPlayer();
    void activatePlayer();

    static constexpr std::string_view jumpModelPath = "truck_jump/Stormhull Crawler v2 (1)";
    /// The spawned player car's name by selected car index.
    static constexpr std::array<std::string_view, 3> playerCarNames{"PlayerCar1(Clone)", "PlayerCar3(Clone)",
                                                                    "PlayerCar5(Clone)"};
    static constexpr float findPlayerDelay = 2.0f;
    static constexpr float jumpTime = 0.6f;
    static constexpr engine::Vec3 landingOffset{0, 1.5f, 5};
    static constexpr float landingBoost = 80.0f;

    engine::Ref<engine::Object> truckcar;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> playerpos;
    engine::Ref<engine::Object> nitrousEffect;
    float currentVelocity = 0;

private:
    void startJumpModel();
    void land(engine::Object& car);
    bool jumping_ = false;
};

}  // namespace game
