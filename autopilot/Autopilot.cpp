#include "autopilot/Autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "autopilot/Hands.hpp"
#include "engine/Engine.hpp"
#include "engine/PortableMath.hpp"
#include "engine/ui/Button.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/enemies/jumptruck_ai.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/frontend/levelInfo_pannelScript.hpp"
#include "game/pickups/nitrousUpgrade_Script.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "game/traffic/KZ_TrafficPooling.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace autopilot {

namespace {

// Steering: the sideways speed wanted per unit of x off the aim, its most, and the turn per degree
// of heading off the one that gives it.
constexpr float approachRate = 3.0f;
constexpr float maxSideways = 12.0f;
constexpr float minimumSpeed = 10.0f;
constexpr float headingGain = 0.12f;
constexpr float roadHalfWidth = 6.0f;
// Another car closer than this across is in the lane.
constexpr float laneHalfWidth = 1.9f;
// Closer than this ahead an enemy is passed beside, not rammed, unless the ram is armed.
constexpr float passDistance = 35.0f;
constexpr float fireRange = 200.0f;
constexpr float fireAlignment = 1.2f;
constexpr float missileRange = 150.0f;
// A car reached within this many seconds blocks its lane; one this close along the road blocks the
// way across to another lane.
constexpr float blockingSeconds = 2.2f;
constexpr float besideAhead = 10.0f, besideBehind = 5.0f;
constexpr float crossingSeconds = 0.9f;
constexpr float pickupReach = 60.0f;
constexpr float truckReach = 400.0f;
// How much more the way to the ramp counts than the way to an enemy.
constexpr float truckPull = 3.0f;
constexpr float enemySight = 320.0f;
// A lane is changed for one this much better, so the car does not weave between two equal ones.
constexpr float laneHysteresis = 0.6f;
constexpr int rebindFrames = 30;

using MenuLaunch = void (game::KZ_MainMenuHandler::*)();
constexpr std::array<MenuLaunch, 10> levelButtons = {
    &game::KZ_MainMenuHandler::Level1,  &game::KZ_MainMenuHandler::Level02, &game::KZ_MainMenuHandler::Level03,
    &game::KZ_MainMenuHandler::Level04, &game::KZ_MainMenuHandler::Level05, &game::KZ_MainMenuHandler::Level06,
    &game::KZ_MainMenuHandler::Level07, &game::KZ_MainMenuHandler::Level08, &game::KZ_MainMenuHandler::Level09,
    &game::KZ_MainMenuHandler::Level10};

// The same, by name, for a recording.
constexpr std::array<std::string_view, 10> levelMethods = {"Level1",  "Level02", "Level03", "Level04", "Level05",
                                                           "Level06", "Level07", "Level08", "Level09", "Level10"};

// The pick-up kinds, by class: the autopilot drives through any of them that shows on the road.
constexpr std::array<std::string_view, 8> pickupClasses = {
    "ammoUpgrade_Script",  "healthUpgrade_Scropt",      "shieldUpgrade_Script", "nitrousUpgrade_Script",
    "mesileUpgrade_Script", "monstorKillUpgrade_Script", "weaponUpgrade_Script", "coinsScript"};

engine::Button* buttonOf(engine::Object* object) {
    return object ? static_cast<engine::Button*>(object->getComponent(engine::Button::Type)) : nullptr;
}

bool usable(const engine::Button* button) {
    return button && button->isActiveAndEnabled() && button->interactable;
}

bool onRoad(const engine::Ref<engine::Object>& object) { return object && object->activeInHierarchy(); }

float headingDegrees(const engine::Transform& transform) {
    const engine::Vec3 forward = transform.rotation() * engine::Vec3{0, 0, 1};
    return engine::portable::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

float forwardSpeed(const engine::Object& object) {
    const auto* body = static_cast<const physics::RigidBody*>(object.getComponent(physics::RigidBody::Type));
    return body ? body->velocity().z : 0.0f;
}

}  // namespace

/// What the autopilot knows of the scene, looked up when it changes, not every frame.
struct Autopilot::Road {
    std::vector<float> lanes;
    std::vector<engine::Ref<engine::Object>> obstacles;  // traffic cars
    std::vector<engine::Ref<engine::Object>> enemies;
    std::vector<engine::Ref<engine::Object>> pickups;
    engine::Ref<engine::Object> truck;
    engine::Ref<vehicle::VehicleController> car;
    engine::Ref<engine::Button> start, refill, fire, missile;
    std::vector<const engine::ComponentType*> pickupTypes;
    int lane = -1;
    bool missileDown = false;
};

Autopilot::Autopilot(Assignment assignment, Hands* hands)
    : assignment_(assignment), hands_(hands), road_(std::make_unique<Road>()) {}

Autopilot::~Autopilot() = default;

void Autopilot::beforeFrame(engine::Engine& engine) {
    if (engine.activeSceneIndex() != boundScene_) {
        boundScene_ = engine.activeSceneIndex();
        framesInScene_ = 0;
        road_->lane = -1;
        road_->refill.reset();
    }
    if (framesInScene_++ % rebindFrames == 0) bind(engine);
    if (!launched_) {
        launchFromMenu(engine);
        return;
    }
    pressStartAndOffers();
    if (!assignment_.idle) drive(engine);
}

void Autopilot::launchFromMenu(engine::Engine& engine) {
    auto* menu = engine.findComponent<game::KZ_MainMenuHandler>();
    // The menu has laid out its garage once its first frame has run.
    if (!menu || framesInScene_ < 3) return;
    if (hands_) {
        launched_ = hands_->launch(assignment_.level, assignment_.car);
        return;
    }
    const int carCount = static_cast<int>(menu->cars.size());
    // Called straight, as a locked level's button would do nothing; a recording hears of each call.
    const auto& recording = engine.input().controlWatcher;
    for (int browsed = 0; browsed < carCount && menu->carIndex != assignment_.car; ++browsed) {
        if (recording) recording(engine::ControlAction::Call, "KZ_MainMenuHandler PositiveCarIndex");
        menu->PositiveCarIndex();
    }
    const int level = std::clamp(assignment_.level, 1, static_cast<int>(levelButtons.size()));
    if (recording) recording(engine::ControlAction::Call, "KZ_MainMenuHandler " + std::string(levelMethods[level - 1]));
    (menu->*levelButtons[level - 1])();
    launched_ = true;
}

void Autopilot::bind(engine::Engine& engine) {
    Road& road = *road_;
    if (road.pickupTypes.empty()) {
        for (std::string_view name : pickupClasses)
            if (const engine::ComponentType* type = engine.componentTypes().find(name)) road.pickupTypes.push_back(type);
    }
    road.lanes.clear();
    if (game::KZ_TrafficPooling* pool = game::KZ_TrafficPooling::Instance(engine))
        for (const auto& marker : pool->lines)
            if (marker) road.lanes.push_back(marker->transform().position().x);
    std::sort(road.lanes.begin(), road.lanes.end());
    road.obstacles.clear();
    road.enemies.clear();
    road.pickups.clear();
    road.truck.reset();
    for (engine::Component* c : engine.components()) {
        if (c->destroyed()) continue;
        const engine::ComponentType* type = &c->type();
        if (type == &game::KZ_TrafficCar::Type) road.obstacles.emplace_back(&c->object());
        else if (type == &game::enemyCar_AI::Type) road.enemies.emplace_back(&c->object());
        else if (type == &game::jumptruck_ai::Type) road.truck = &c->object();
        else if (type == &engine::Button::Type && !road.refill) {
            auto& button = static_cast<engine::Button&>(*c);
            for (const engine::ButtonBinding& binding : button.onClick)
                if (binding.method == "okClicked") road.refill = &button;
        } else if (std::find(road.pickupTypes.begin(), road.pickupTypes.end(), type) != road.pickupTypes.end())
            road.pickups.emplace_back(&c->object());
    }
    road.car = engine.findComponent<vehicle::VehicleController>();
    auto* briefing = engine.findComponent<game::levelInfo_pannelScript>(true);
    road.start = briefing ? buttonOf(briefing->button.get()) : nullptr;
    road.fire = buttonOf(engine.findByName("fire button", true));
    road.missile = buttonOf(engine.findByName("missile button", true));
}

void Autopilot::pressStartAndOffers() {
    engine::Button* start = road_->start.get();
    engine::Button* refill = road_->refill.get();
    const bool startShown = usable(start) && start->object().activeInHierarchy();
    if (hands_) {
        if (startShown || usable(refill)) hands_->confirm();
        return;
    }
    if (startShown) start->click();
    if (usable(refill)) refill->click();
}

namespace {

/// Another car as the autopilot sees it from the player's car.
struct Sighting {
    float x = 0, ahead = 0, closing = 0;
};

Sighting sight(const engine::Object& other, engine::Vec3 from, float speed) {
    const engine::Vec3 p = other.transform().position();
    return {p.x, p.z - from.z, speed - forwardSpeed(other)};
}

}  // namespace

void Autopilot::drive(engine::Engine& engine) {
    Road& road = *road_;
    vehicle::VehicleController* car = road.car.get();
    if (!car || !car->object().activeInHierarchy() || road.lanes.empty()) {
        hold(road.fire, heldFire_, false);
        return;
    }
    const engine::Vec3 at = car->transform().position();
    const float speed = forwardSpeed(car->object());
    const bool ramArmed = game::nitrousUpgrade_Script::nitrousHit;

    // The nearest enemy ahead is the aim.
    const engine::Object* enemy = nullptr;
    Sighting target;
    for (const auto& ref : road.enemies) {
        if (!onRoad(ref)) continue;
        const Sighting seen = sight(*ref, at, speed);
        if (seen.ahead > -2 && seen.ahead < enemySight && (!enemy || seen.ahead < target.ahead)) {
            enemy = ref.get();
            target = seen;
        }
    }
    float wanted = road.lane >= 0 ? road.lanes[road.lane] : at.x;
    float pull = 1.0f;
    if (enemy) wanted = target.x;
    if (!ramArmed && onRoad(road.truck)) {
        const Sighting truck = sight(*road.truck, at, speed);
        if (truck.ahead > 0 && truck.ahead < truckReach) {
            wanted = truck.x;  // its ramp arms the ram for the rest of the match
            pull = truckPull;
        }
    }
    for (const auto& ref : road.pickups) {
        if (!onRoad(ref)) continue;
        const Sighting item = sight(*ref, at, speed);
        if (item.ahead > 2 && item.ahead < pickupReach && (!enemy || target.ahead > passDistance)) wanted = item.x;
    }

    // Each lane costs its distance from the aim, and much more when a car blocks it or the way to it.
    float best = 1e9f;
    int bestLane = 0;
    const int lanes = static_cast<int>(road.lanes.size());
    for (int lane = 0; lane < lanes; ++lane) {
        const float laneX = road.lanes[lane];
        float cost = pull * std::abs(laneX - wanted) + 0.2f * std::abs(laneX - at.x);
        auto blockedBy = [&](const engine::Object& other) {
            const Sighting seen = sight(other, at, speed);
            const float low = std::min(laneX, at.x) - laneHalfWidth, high = std::max(laneX, at.x) + laneHalfWidth;
            if (seen.x < low || seen.x > high) return;
            if (seen.ahead < -besideBehind) return;
            const float seconds = std::max(seen.ahead, 0.0f) / std::max(seen.closing, 1.0f);
            const bool inLane = std::abs(seen.x - laneX) < laneHalfWidth;
            // In the lane: reached too soon. On the way across: beside us, or reached before we are over.
            if (inLane ? seconds < blockingSeconds : (seen.ahead < besideAhead || seconds < crossingSeconds))
                cost += 100.0f + (blockingSeconds - std::min(seconds, blockingSeconds)) * 50.0f;
        };
        if (!ramArmed) {
            for (const auto& ref : road.obstacles)
                if (onRoad(ref)) blockedBy(*ref);
            if (enemy && target.ahead < passDistance) blockedBy(*enemy);
        }
        if (lane == road.lane) cost -= laneHysteresis;
        if (cost < best) {
            best = cost;
            bestLane = lane;
        }
    }
    road.lane = bestLane;
    float aimX = road.lanes[bestLane];
    // Lined up on an enemy in a clear lane, follow it exactly, even across a lane change of its own.
    if (enemy && std::abs(target.x - aimX) < laneHalfWidth && (ramArmed || target.ahead > passDistance)) aimX = target.x;
    aimX = std::clamp(aimX, -roadHalfWidth, roadHalfWidth);
    // Steer for the heading that closes on the aim at a sideways speed that shrinks near it: at any
    // road speed the car settles in its lane instead of swinging across.
    const float sideways = std::clamp(approachRate * (aimX - at.x), -maxSideways, maxSideways);
    const float heading = engine::portable::atan2(sideways, std::max(speed, minimumSpeed)) * 180.0f / 3.14159265f;
    const float steer = headingGain * (heading - headingDegrees(car->transform()));
    if (hands_) hands_->steer(std::clamp(steer, -1.0f, 1.0f));
    else engine.input().steer = std::clamp(steer, -1.0f, 1.0f);

    const bool aligned = enemy && target.ahead > 0 && std::abs(target.x - at.x) < fireAlignment;
    hold(road.fire, heldFire_, (aligned && target.ahead < fireRange) || (!ramArmed && trafficInTheWay(at, speed)));
    tapMissile(aligned && target.ahead < missileRange);
}

bool Autopilot::trafficInTheWay(engine::Vec3 at, float speed) const {
    // A car about to be run into is shot out of the way.
    for (const auto& ref : road_->obstacles) {
        if (!onRoad(ref)) continue;
        const Sighting seen = sight(*ref, at, speed);
        if (seen.ahead > 0 && seen.ahead < fireRange && std::abs(seen.x - at.x) < fireAlignment &&
            seen.ahead / std::max(seen.closing, 1.0f) < blockingSeconds)
            return true;
    }
    return false;
}

void Autopilot::hold(engine::Ref<engine::Button>& button, engine::Ref<engine::Button>& held, bool down) {
    if (hands_ && &button == &road_->fire) {
        hands_->holdFire(down && usable(button.get()));
        return;
    }
    if (!down || !usable(button.get())) {
        if (engine::Button* pressed = held.get()) pressed->pointerRelease(true);
        held.reset();
        return;
    }
    if (held) return;
    button->pointerDown();
    held = button;
}

void Autopilot::tapMissile(bool wanted) {
    if (hands_) {
        if (wanted && usable(road_->missile.get())) hands_->tapMissile();
        return;
    }
    // A press one frame and its release the next, as a finger taps.
    if (road_->missileDown) {
        hold(road_->missile, heldMissile_, false);
        road_->missileDown = false;
    } else if (wanted && usable(road_->missile.get())) {
        hold(road_->missile, heldMissile_, true);
        road_->missileDown = true;
    }
}

}  // namespace autopilot
