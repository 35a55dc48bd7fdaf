#pragma once

#include <string>

#include "engine/Component.hpp"

namespace engine {
class AudioSource;
}
namespace physics {
struct RaycastHit;
}
namespace vehicle {
class VehicleController;
}

namespace game {

class KZ_VelostraProperties;
class KZ_GamePlayHandler;

/// The player car's driving statistics for the dashboard, its near misses with their pop-up and
/// sound (those on the left pay coins), and the high beams that make the car ahead change lanes.
class KZ_PlayerHandler : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// Does nothing: nothing in the game ends the handler early.
    void OnGameOver(float delay);

    /// The value of a near miss at `combo`: from 100 (combo 1) to 2000 (combo 30 and more).
    static float nearMissValue(int combo);

    static constexpr const char* popUpResource = "KZ_Near Miss";
    static constexpr float sideRay = 2.0f;
    static constexpr float aheadRay = 40.0f;
    static constexpr float comboSeconds = 2.0f;
    static constexpr float bombArmedAbove = 80.0f;  // km/h
    static constexpr float bombCharge = 5.0f;       // per second above it
    static constexpr float bombDrain = 10.0f;       // per second below it

    bool gameStarted() const;
    float minimumSpeedForGainScore() const;
    float minimumSpeedForHighSpeed() const;

    engine::Ref<vehicle::VehicleController> carController;
    float speed = 0;
    float distance = 0;
    engine::Vec3 previousPosition;
    float score = 0;
    float highSpeedCurrent = 0;
    float highSpeedTotal = 0;
    float opposideDirectionCurrent = 0;
    float opposideDirectionTotal = 0;
    float timeLeft = 100.0f;
    int combo = 0;
    int maxCombo = 0;
    int nearMisses = 0;
    float comboTime = 0;
    std::string currentTrafficCarNameLeft;   // empty: none
    std::string currentTrafficCarNameRight;  // empty: none
    engine::Ref<engine::Object> nearMissText;
    bool bombTriggered = false;
    float bombHealth = 100.0f;
    bool bombExploded = false;
    bool gameOver = false;

private:
    void makePopUp(engine::Object& dashboard);
    void keepStatistics(float frameTime);
    void runBomb(float frameTime);
    void watchSide(bool left, std::string& carBeside);
    void flashCarAhead();
    void nearMiss(bool left);
    void showPopUp(bool left, float value);
    bool isBombMode() const;

    const KZ_VelostraProperties* settings_ = nullptr;
    int roadLayer_ = -1;
    engine::Ref<engine::Object> popUpText_;
    engine::Ref<engine::AudioSource> nearMissSound_;
};

}  // namespace game
