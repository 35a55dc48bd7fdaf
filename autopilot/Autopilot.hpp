#pragma once

#include <array>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Vec3.hpp"

namespace engine {
class Button;
class Engine;
}

namespace vehicle {
class VehicleController;
}

namespace autopilot {

class Hands;
struct LanePlan;

/// What the autopilot is asked to play.
struct Assignment {
    int level = 1;     // 1 to 10, launched from the main menu's level set-up
    int car = 0;       // the garage's car index, browsed to before the launch
    bool idle = false; // press START, then touch nothing
};

/// A player in the driver's seat: launches a level from the menu with a chosen car, presses START,
/// and then plays the match with what a person has: the steering, the fire and missile buttons and
/// the refill offer's OK. It reads the road from the scene: lanes, traffic, enemies, pick-ups and
/// the ramp truck. Call `beforeFrame` before every frame, after the player's own input is read.
class Autopilot {
public:
    /// Without `hands` it works the game's controls directly; with them it plays through them alone
    /// (they must outlive it).
    explicit Autopilot(Assignment assignment, Hands* hands = nullptr);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;
    ~Autopilot();

    void beforeFrame(engine::Engine& engine);

    /// The level button was pressed for this match.
    bool launched() const { return launched_; }

private:
    struct Road;

    void launchFromMenu(engine::Engine& engine);
    void bind(engine::Engine& engine);
    void pressStartAndOffers();
    void drive(engine::Engine& engine);
    void watchTheRam();
    void look(const vehicle::VehicleController& car);
    void aim(bool rampWanted);
    void steerFor(engine::Engine& engine, const vehicle::VehicleController& car, float targetX);
    void fireAt(const LanePlan& plan);
    void hold(engine::Ref<engine::Button>& button, engine::Ref<engine::Button>& held, bool down);
    void tapMissile(bool wanted);

    Assignment assignment_;
    Hands* hands_ = nullptr;
    bool launched_ = false;
    int boundScene_ = -1;
    int framesInScene_ = 0;
    std::unique_ptr<Road> road_;
    engine::Ref<engine::Button> heldFire_;
    engine::Ref<engine::Button> heldMissile_;
};

}  // namespace autopilot
