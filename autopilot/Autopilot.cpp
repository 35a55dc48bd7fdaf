#include "autopilot/Autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <string_view>

#include "autopilot/Hands.hpp"
#include "autopilot/LanePlanner.hpp"
#include "autopilot/RoadPicture.hpp"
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
#include "game/player/carConfigs.hpp"
#include "game/signals/WeaponSignals.hpp"
#include "game/weapons/bullets2.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace autopilot {

namespace {

// Steering: the heading is turned for the sideways speed the planner's law asks for, this much
// steering per degree off it.
constexpr float minimumSpeed = 10.0f;
constexpr float headingGain = 0.12f;
constexpr int rebindFrames = 30;
// How far ahead an enemy is shot at (it parks itself beyond 325 ahead of the camera).
constexpr float fireRange = 320.0f;
constexpr float missileRange = 150.0f;
// Muzzle and projectile figures a player learns by watching: bullets fly straight up the road from
// the muzzles at 300 more than the car, missiles at 80 and half the car's speed.
constexpr float muzzleAhead = 2.4f;
constexpr float bulletSpeed = 300.0f, missileSpeed = 80.0f;
constexpr float bulletHalfWidth = 0.25f, missileHalfWidth = 0.35f;
constexpr float rampTruckSpeed = 14.0f;
constexpr double enemyBulletLife = 1.0;
// The ramp's trigger zone, behind the truck's middle, and how near the truck the ram's arming counts
// as the jump's (for good) rather than a nitrous pick-up's (8 s).
constexpr float rampZoneBehind = 2.0f, rampZoneHalfWidth = 1.8f, rampZoneHalfLength = 7.5f;
constexpr float jumpNear = 40.0f;
constexpr float nitrousSeconds = 8.0f;
// How much things are worth to the planner (hundredths of the health bar or their like).
constexpr float rampWorth = 1500, rampPull = 40, rampSight = 500;
constexpr float enemyPull = 10, ramPull = 15, middlePull = 0.5f;
constexpr float fullHealth = 5, fullAmmo = 5;

using MenuLaunch = void (game::KZ_MainMenuHandler::*)();
constexpr std::array<MenuLaunch, 10> levelButtons = {
    &game::KZ_MainMenuHandler::Level1,  &game::KZ_MainMenuHandler::Level02, &game::KZ_MainMenuHandler::Level03,
    &game::KZ_MainMenuHandler::Level04, &game::KZ_MainMenuHandler::Level05, &game::KZ_MainMenuHandler::Level06,
    &game::KZ_MainMenuHandler::Level07, &game::KZ_MainMenuHandler::Level08, &game::KZ_MainMenuHandler::Level09,
    &game::KZ_MainMenuHandler::Level10};

// The same, by name, for a recording.
constexpr std::array<std::string_view, 10> levelMethods = {"Level1",  "Level02", "Level03", "Level04", "Level05",
                                                           "Level06", "Level07", "Level08", "Level09", "Level10"};

// The pick-up kinds, by class, in the order of `PickupKind`.
enum class PickupKind { Ammo, Health, Shield, Nitrous, Missile, MonsterKill, Weapon, Coin };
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

engine::Vec3 velocityOf(const engine::Object& object) {
    const auto* body = static_cast<const physics::RigidBody*>(object.getComponent(physics::RigidBody::Type));
    return body ? body->velocity() : engine::Vec3{};
}

/// Half the width and length of the body of a car, as drawn.
std::pair<float, float> halfSize(const engine::Object& car, std::string_view bodyName) {
    const engine::Object* body = car.find(bodyName);
    const auto* box = body ? body->getComponent<physics::BoxCollider>() : nullptr;
    if (!box) return {1.0f, 2.25f};
    return {0.5f * box->size.x, 0.5f * box->size.z};
}

/// The x of the player's gun muzzles by car, from its left: one, two or three guns.
std::span<const float> muzzlesOf(int car) {
    static constexpr std::array<float, 3> muzzles = {-0.6f, 0.0f, 0.6f};
    const int count = car <= 0 ? 1 : car >= 3 ? 3 : 2;
    return std::span<const float>(muzzles.data(), static_cast<std::size_t>(count));
}

}  // namespace

/// What the autopilot knows of the scene, looked up when it changes, not every frame.
struct Autopilot::Road {
    std::vector<float> lanes;
    struct Seen {
        engine::Ref<engine::Object> object;
        Mover::Kind kind;
        float halfWidth, halfLength;
    };
    struct Pickup {
        engine::Ref<engine::Object> object;
        PickupKind kind;
    };
    std::vector<Seen> cars;  // traffic, enemies and the ramp truck
    std::vector<Pickup> pickups;
    struct Bullet {
        engine::Ref<game::bullets2> shot;
        bool flying = false;
        double since = 0;  // when it was seen fired: it is gone a second later
    };
    std::vector<Bullet> shots;
    engine::Ref<engine::Object> truck;
    engine::Ref<vehicle::VehicleController> car;
    engine::Ref<engine::Button> start, refill, fire, missile;
    std::array<const engine::ComponentType*, pickupClasses.size()> pickupTypes{};
    bool missileDown = false;
    // The ram: armed by the jump for the rest of the match, or by a nitrous pick-up for a while.
    bool ramWasArmed = false, rampJumped = false;
    double seconds = 0, ramUntil = 0;
    LanePlanner planner;
    RoadPicture picture;
};

Autopilot::Autopilot(Assignment assignment, Hands* hands)
    : assignment_(assignment), hands_(hands), road_(std::make_unique<Road>()) {}

Autopilot::~Autopilot() = default;

void Autopilot::beforeFrame(engine::Engine& engine) {
    if (engine.activeSceneIndex() != boundScene_) {
        boundScene_ = engine.activeSceneIndex();
        framesInScene_ = 0;
        road_->refill.reset();
        road_->ramWasArmed = road_->rampJumped = false;
        road_->shots.clear();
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
    if (!road.pickupTypes[0]) {
        for (std::size_t kind = 0; kind < pickupClasses.size(); ++kind)
            road.pickupTypes[kind] = engine.componentTypes().find(pickupClasses[kind]);
    }
    road.lanes.clear();
    if (game::KZ_TrafficPooling* pool = game::KZ_TrafficPooling::Instance(engine))
        for (const auto& marker : pool->lines)
            if (marker) road.lanes.push_back(marker->transform().position().x);
    std::sort(road.lanes.begin(), road.lanes.end());
    road.cars.clear();
    road.pickups.clear();
    road.truck.reset();
    for (engine::Component* c : engine.components()) {
        if (c->destroyed()) continue;
        const engine::ComponentType* type = &c->type();
        engine::Object& object = c->object();
        if (type == &game::KZ_TrafficCar::Type || type == &game::enemyCar_AI::Type) {
            const auto [halfWidth, halfLength] = halfSize(object, "PaintableBody");
            const auto kind = type == &game::KZ_TrafficCar::Type ? Mover::Kind::Traffic : Mover::Kind::Enemy;
            road.cars.push_back({&object, kind, halfWidth, halfLength});
        } else if (type == &game::jumptruck_ai::Type) {
            road.truck = &object;
            const auto [halfWidth, halfLength] = halfSize(object, "body");
            road.cars.push_back({&object, Mover::Kind::Truck, halfWidth, halfLength});
        } else if (type == &game::bullets2::Type) {
            auto* shot = static_cast<game::bullets2*>(c);
            if (std::ranges::none_of(road.shots, [&](const Road::Bullet& known) { return known.shot.get() == shot; }))
                road.shots.push_back({shot});
        } else if (type == &engine::Button::Type && !road.refill) {
            auto& button = static_cast<engine::Button&>(*c);
            for (const engine::ButtonBinding& binding : button.onClick)
                if (binding.method == "okClicked") road.refill = &button;
        } else if (const auto kind = std::find(road.pickupTypes.begin(), road.pickupTypes.end(), type);
                   kind != road.pickupTypes.end()) {
            road.pickups.push_back({&object, static_cast<PickupKind>(kind - road.pickupTypes.begin())});
        }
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

/// Where an enemy will be across the road when a projectile from `fromZ` at `speed` reaches it.
float leadOn(const Mover& enemy, float fromZ, float projectileSpeed, std::span<const float> lanes) {
    const float gap = std::max(enemy.z - enemy.halfLength - fromZ, 0.0f);
    return predictedX(enemy, gap / std::max(projectileSpeed - enemy.speed, 1.0f), lanes);
}

/// Whether a traffic car stands in the column at `x` between `fromZ` and `toZ`, taking the shot.
bool columnBlocked(const RoadPicture& picture, float x, float halfWidth, float fromZ, float toZ) {
    return std::ranges::any_of(picture.cars, [&](const Mover& car) {
        return car.kind == Mover::Kind::Traffic && car.z + car.halfLength > fromZ && car.z - car.halfLength < toZ &&
               std::abs(car.x - x) < car.halfWidth + halfWidth;
    });
}

/// What the driver needs to weigh a pick-up.
struct Needs {
    float health = fullHealth, ammo = fullAmmo;
    bool missilesLeft = false, ramForGood = false, rampAhead = false, ramArmed = false;
    int enemies = 0;
};

float worthOf(PickupKind kind, const Needs& needs) {
    switch (kind) {
        case PickupKind::Ammo: return 10 + 30 * (1 - needs.ammo / fullAmmo) + (needs.ammo < 1 ? 80 : 0);
        case PickupKind::Health: return 80 * (fullHealth - needs.health);
        case PickupKind::Shield: return 30;
        // Its timer ends the ram 8 s on, also the ram the jump armed for good, or is about to.
        case PickupKind::Nitrous: return needs.ramForGood ? -300 : needs.rampAhead ? -1000 : needs.ramArmed ? 0 : 60;
        case PickupKind::Missile: return needs.missilesLeft ? 0 : 60;
        case PickupKind::MonsterKill: return 10 + 80 * static_cast<float>(needs.enemies);
        case PickupKind::Weapon: return 0;
        case PickupKind::Coin: return 15;
    }
    return 0;
}

}  // namespace

void Autopilot::drive(engine::Engine& engine) {
    Road& road = *road_;
    road.seconds += engine.deltaTime();
    watchTheRam();
    vehicle::VehicleController* car = road.car.get();
    if (!car || !car->object().activeInHierarchy() || road.lanes.empty()) {
        hold(road.fire, heldFire_, false);
        return;
    }
    look(*car);
    const LanePlan plan = road.planner.choose(road.picture);
    steerFor(engine, *car, plan.targetX);
    fireAt(plan);
}

void Autopilot::watchTheRam() {
    Road& road = *road_;
    const bool armed = game::nitrousUpgrade_Script::nitrousHit;
    if (armed && !road.ramWasArmed) {
        // The jump hides the car over the truck; a pick-up's nitrous is collected anywhere else.
        const bool atTheTruck = onRoad(road.truck) && std::abs(road.truck->transform().position().z - road.picture.z) < jumpNear;
        road.rampJumped = atTheTruck;
        if (!atTheTruck) road.ramUntil = road.seconds + nitrousSeconds;
    }
    if (!armed) road.rampJumped = false;
    road.ramWasArmed = armed;
}

void Autopilot::look(const vehicle::VehicleController& car) {
    Road& road = *road_;
    RoadPicture& picture = road.picture;
    const engine::Vec3 at = car.transform().position();
    const engine::Vec3 velocity = velocityOf(car.object());
    picture.x = at.x;
    picture.z = at.z;
    picture.sidewaysSpeed = velocity.x;
    picture.speed = velocity.z;
    picture.lanes = road.lanes;
    picture.ramArmed = game::nitrousUpgrade_Script::nitrousHit;

    picture.cars.clear();
    for (const Road::Seen& seen : road.cars) {
        if (!onRoad(seen.object)) continue;
        const engine::Vec3 position = seen.object->transform().position();
        // The truck is driven by hand, not by its body: it is seen to roll at its steady pace.
        const engine::Vec3 moving = seen.kind == Mover::Kind::Truck ? engine::Vec3{0, 0, rampTruckSpeed} : velocityOf(*seen.object);
        picture.cars.push_back({seen.kind, position.x, position.z, moving.x, moving.z, seen.halfWidth, seen.halfLength, false});
    }
    for (Mover& other : picture.cars)
        if (other.kind == Mover::Kind::Traffic && std::abs(other.sidewaysSpeed) < 0.4f)
            other.aboutToSwerve = blockedAhead(other, picture.cars);

    picture.shots.clear();
    for (Road::Bullet& bullet : road.shots) {
        const game::bullets2* shot = bullet.shot.get();
        const bool flying = shot && shot->object().activeInHierarchy();
        if (flying && !bullet.flying) bullet.since = road.seconds;
        bullet.flying = flying;
        if (!flying) continue;
        const engine::Vec3 position = shot->transform().position();
        if (position.z < at.z - 30 || position.z > at.z + 250) continue;
        const float life = static_cast<float>(bullet.since + enemyBulletLife - road.seconds);
        picture.shots.push_back({position.x, position.z, shot->transform().up().z * static_cast<float>(shot->bulletSpeed), life});
    }

    Needs needs;
    if (const auto* combat = car.object().getComponent<game::carConfigs>()) needs.health = combat->xScale;
    needs.ammo = game::signals::bulletManager::ammoLeftValue;
    needs.missilesLeft = usable(road.missile.get());
    needs.ramArmed = picture.ramArmed;
    needs.ramForGood = picture.ramArmed && road.rampJumped;
    needs.enemies = static_cast<int>(std::ranges::count(picture.cars, Mover::Kind::Enemy, &Mover::kind));
    const bool rampWanted = !picture.ramArmed && onRoad(road.truck) && road.truck->transform().position().z > at.z - 5;
    needs.rampAhead = rampWanted;
    picture.items.clear();
    for (const Road::Pickup& pickup : road.pickups) {
        if (!onRoad(pickup.object)) continue;
        const engine::Vec3 position = pickup.object->transform().position();
        const float worth = worthOf(pickup.kind, needs);
        if (position.z < at.z - 10 || worth == 0) continue;
        picture.items.push_back({position.x, position.z, 0, 1.6f, 1.6f, worth});
    }
    aim(rampWanted);
}

void Autopilot::aim(bool rampWanted) {
    Road& road = *road_;
    RoadPicture& picture = road.picture;
    picture.aimX = 0;
    picture.aimWeight = middlePull;
    if (rampWanted) {
        const engine::Vec3 truck = road.truck->transform().position();
        picture.items.push_back({truck.x, truck.z - rampZoneBehind, rampTruckSpeed, rampZoneHalfWidth, rampZoneHalfLength, rampWorth});
        if (truck.z - picture.z < rampSight) {
            picture.aimX = truck.x;
            picture.aimWeight = rampPull;
            return;
        }
    }
    // The nearest enemy ahead: rammed while the ram is armed, shot at otherwise.
    const Mover* target = nullptr;
    for (const Mover& other : picture.cars)
        if (other.kind == Mover::Kind::Enemy && other.z > picture.z - 2 && other.z < picture.z + fireRange &&
            (!target || other.z < target->z))
            target = &other;
    if (!target) return;
    if (picture.ramArmed) {
        const float closing = std::max(picture.speed - target->speed, 1.0f);
        picture.aimX = predictedX(*target, std::min((target->z - picture.z) / closing, 2.0f), picture.lanes);
        picture.aimWeight = ramPull;
        return;
    }
    const std::span<const float> muzzles = muzzlesOf(assignment_.car);
    const float muzzleCentre = 0.5f * (muzzles.front() + muzzles.back());
    picture.aimX = leadOn(*target, picture.z + muzzleAhead, bulletSpeed + picture.speed, picture.lanes) - muzzleCentre;
    picture.aimWeight = enemyPull;
}

void Autopilot::steerFor(engine::Engine& engine, const vehicle::VehicleController& car, float targetX) {
    const RoadPicture& picture = road_->picture;
    // Steer for the heading that gives the sideways speed the planner's law asks for.
    const float sideways = LanePlanner::sidewaysSpeedFor(targetX - picture.x);
    const float heading = engine::portable::atan2(sideways, std::max(picture.speed, minimumSpeed)) * 180.0f / 3.14159265f;
    const float steer = std::clamp(headingGain * (heading - headingDegrees(car.transform())), -1.0f, 1.0f);
    if (hands_) hands_->steer(steer);
    else engine.input().steer = steer;
}

void Autopilot::fireAt(const LanePlan& plan) {
    Road& road = *road_;
    const RoadPicture& picture = road.picture;
    const std::span<const float> muzzles = muzzlesOf(assignment_.car);
    const float muzzleZ = picture.z + muzzleAhead;
    bool fire = false, missile = false;
    for (const Mover& enemy : picture.cars) {
        if (enemy.kind != Mover::Kind::Enemy || enemy.z < picture.z || enemy.z > picture.z + fireRange) continue;
        const float rear = enemy.z - enemy.halfLength;
        const float bulletX = leadOn(enemy, muzzleZ, bulletSpeed + picture.speed, picture.lanes);
        for (float muzzle : muzzles) {
            const float x = picture.x + muzzle;
            if (std::abs(x - bulletX) < enemy.halfWidth + bulletHalfWidth &&
                (picture.ramArmed || !columnBlocked(picture, x, bulletHalfWidth, muzzleZ, rear)))
                fire = true;
        }
        const float missileX = leadOn(enemy, muzzleZ, missileSpeed + 0.5f * picture.speed, picture.lanes);
        if (enemy.z - picture.z < missileRange && std::abs(picture.x - missileX) < enemy.halfWidth - 0.2f &&
            !columnBlocked(picture, picture.x, missileHalfWidth, muzzleZ, rear))
            missile = true;
    }
    // A car the plan cannot get round is shot out of the way.
    if (plan.rammedTraffic >= 0 && !picture.ramArmed) {
        const Mover& blocker = picture.cars[static_cast<std::size_t>(plan.rammedTraffic)];
        for (float muzzle : muzzles)
            if (std::abs(picture.x + muzzle - blocker.x) < blocker.halfWidth + bulletHalfWidth) fire = true;
    }
    hold(road.fire, heldFire_, fire);
    tapMissile(missile);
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
