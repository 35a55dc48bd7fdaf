/*
 * Keeps a fixed set of traffic cars in use by placing them again ahead of the camera once they
 * fall outside a window around it. CreateTraffic makes the cars switched off and rosterCars gives
 * each a seat, its index in _trafficCars. The roster tracks which seats are on the road and which
 * are parked, fed by the cars themselves as they turn on and off. While the game is running,
 * AnimateTraffic collects the seats that are due and ReAlignTraffic draws a place for each,
 * leaving the car parked if it would overlap another car.
 */
#include "game/traffic/KZ_TrafficPooling.hpp"

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "physics/BoxCollider.hpp"

namespace game {

const engine::ComponentType KZ_TrafficPooling::Type = engine::ComponentType::of<KZ_TrafficPooling>(
    "KZ_TrafficPooling", {
                             engine::Method("CreateTraffic", &KZ_TrafficPooling::CreateTraffic),
                             engine::Method("AnimateTraffic", &KZ_TrafficPooling::AnimateTraffic),
                             engine::Method("changeFrequency", &KZ_TrafficPooling::changeFrequency),
                         },
    &RoadLanes::Type);

namespace {

// Walks up the parents, so a collider on a child object counts as part of its car. A null object
// gives false.
bool isAtOrBelow(const engine::Object* object, const engine::Object& root) {
    for (; object; object = object->parent()) {
        if (object == &root) return true;
    }
    return false;
}

}  // namespace

void KZ_TrafficPooling::describeFields(engine::FieldVisitor& v) {
    v("reference", reference);
    v("lines", lines);
    v("currenty", currenty);
    v("trafficCars", trafficCars);
    v("_trafficCars", _trafficCars);
}

std::string KZ_TrafficPooling::checkLoaded() {
    for (std::size_t i = 0; i < trafficCars.size(); ++i) {
        const engine::Object* made = trafficCars[i].trafficCar.get();
        // A template is required only for kinds that are to be copied, so an entry with frequence
        // 0 may be empty. An empty list of lanes is also accepted, but an empty entry in it is
        // not.
        if (trafficCars[i].frequence > 0 && (!made || !made->getComponent<KZ_TrafficCar>()))
            return "trafficCars/" + std::to_string(i) + " has no trafficCar template carrying KZ_TrafficCar";
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i]) return "lines/" + std::to_string(i) + " names no lane marker";
    }
    return {};
}

KZ_TrafficPooling* KZ_TrafficPooling::Instance(engine::Engine& engine) {
    // Looks again when the remembered pool is gone or belongs to another engine. The result is
    // null when the engine has no pool.
    if (!instance || &instance->engine() != &engine) instance = engine.findComponent<KZ_TrafficPooling>(true);
    return instance.get();
}

bool KZ_TrafficPooling::animateNow() const {
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    return handler && handler->gameStarted;
}

void KZ_TrafficPooling::onStart() {
    if (engine::Camera* camera = engine::Camera::main(engine())) reference = &camera->object();
    CreateTraffic();
    // The spawner made its cars when the scene loaded; a placement must not land on them either.
    std::vector<enemyCar_AI*> enemies;
    engine().findComponents(enemies, true);
    // Filled once at start, so an enemy created afterwards is not among those a placement is
    // checked against.
    enemies_.assign(enemies.begin(), enemies.end());
}

void KZ_TrafficPooling::CreateTraffic() {
    for (const TrafficCars& kind : trafficCars) {
        if (!kind.trafficCar) continue;
        const engine::Transform& placement = kind.trafficCar->transform();
        for (int copy = 0; copy < kind.frequence; ++copy) {
            engine::Object& car = engine().instantiate(*kind.trafficCar, placement.position(), placement.rotation());
            // A copy without KZ_TrafficCar is still made and switched off but gets no seat, so it
            // is never placed.
            if (auto* driver = car.getComponent<KZ_TrafficCar>()) _trafficCars.emplace_back(driver);
            car.setActive(false);
        }
    }
    rosterCars();
}

void KZ_TrafficPooling::rosterCars() {
    roster_.reset(_trafficCars.size());
    // Room for one entry per car is reserved now, so that the list need not grow during a frame.
    due_.reserve(_trafficCars.size());
    for (std::size_t i = 0; i < _trafficCars.size(); ++i) {
        KZ_TrafficCar* car = _trafficCars[i].get();
        if (!car) continue;
        car->pool = this;
        car->poolSeat = static_cast<std::uint32_t>(i);
        if (car->isActiveAndEnabled()) {
            roster_.cameOnRoad(car->poolSeat);
        } else {
            roster_.park(car->poolSeat);
        }
    }
}

bool KZ_TrafficPooling::seated(const KZ_TrafficCar& car) const {
    // Comparing the car itself matters because poolSeat starts at 0: a car that never got a seat
    // would otherwise change the record of the car in seat 0.
    return rosterCurrent() && car.poolSeat < _trafficCars.size() && _trafficCars[car.poolSeat].get() == &car;
}

void KZ_TrafficPooling::carOnRoad(const KZ_TrafficCar& car) {
    if (seated(car)) roster_.cameOnRoad(car.poolSeat);
}

void KZ_TrafficPooling::carOffRoad(const KZ_TrafficCar& car) {
    if (seated(car)) roster_.park(car.poolSeat);
}

void KZ_TrafficPooling::onFrame() {
    if (animateNow()) AnimateTraffic();
}

// The cars on the road, and the parked ones the camera has passed by the window (or fallen behind),
// each placed again in the pool's order; a parked car left inside the window costs nothing.
void KZ_TrafficPooling::AnimateTraffic() {
    if (!sceneHas(*this, reference, "reference (the main camera)")) return;
    // The seats are indexes into _trafficCars, so they are dealt again before use if the roster no
    // longer fits that list.
    if (!rosterCurrent()) rosterCars();
    const float c = reference->transform().position().z;
    const auto outside = [c](float z) { return c > z + behindWindow || c < z - aheadWindow; };
    roster_.settle([this](std::uint32_t seat) { return _trafficCars[seat] ? _trafficCars[seat]->transform().position().z : 0.0f; });
    // The due seats are collected first and acted on afterwards, because ReAlignTraffic turns cars
    // on and off, which changes the roster through carOnRoad and carOffRoad while its list would
    // still be being walked.
    due_.clear();
    for (const std::uint32_t seat : roster_.onRoad()) {
        if (_trafficCars[seat] && outside(_trafficCars[seat]->transform().position().z)) due_.push_back(seat);
    }
    roster_.parkedOutside(c, behindWindow, aheadWindow, due_);
    // The order decides which car gets which random draw and which one finds a spot already taken,
    // so it is fixed by seat and not by how the roster happens to list them.
    std::sort(due_.begin(), due_.end());
    for (const std::uint32_t seat : due_) {
        KZ_TrafficCar* car = _trafficCars[seat].get();
        if (!car) {
            roster_.forget(seat);
            continue;
        }
        const engine::Vec3 at = car->transform().position();
        if (!outside(at.z)) {
            if (roster_.parked(seat)) roster_.park(seat);  // moved while parked: its place read again
            continue;
        }
        // The car's own height is passed on, so a new placement changes only x and z.
        currenty = at.y;
        ReAlignTraffic(*car, currenty);
    }
}

// The place is drawn and checked before the car is turned on: a refused one stays parked there,
// and turning it on and off again would cost the engine and the physics a car's worth of work.
void KZ_TrafficPooling::ReAlignTraffic(KZ_TrafficCar& realignableObject, float y) {
    engine::Object& car = realignableObject.object();
    const int lastLane = static_cast<int>(lines.size()) - 1;
    // Both ends can be drawn: three lanes give an index from 0 to 2.
    realignableObject.driver.currentLine = lastLane >= 0 ? engine().random().range(0, lastLane) : 0;
    // Without lane markers the road's middle stands in for a lane.
    const engine::Object* lane = lastLane >= 0 ? lines[static_cast<std::size_t>(realignableObject.driver.currentLine)].get() : nullptr;
    const float laneX = lane ? lane->transform().position().x : 0.0f;
    const float ahead = static_cast<float>(engine().random().range(nearestPlacement, farthestPlacement));
    const float cameraZ = reference ? reference->transform().position().z : 0.0f;
    car.transform().setPosition({laneX, y, cameraZ + ahead});
    engine().log().debug("traffic realigned and reactive here");
    // Must follow the new position, since in two-way mode the side of the road decides the
    // direction. OnReAligned comes after both, so the driver starts from the final placement.
    orientByMode(car);
    realignableObject.OnReAligned();
    // A car without a trigger collider cannot be checked and is therefore never refused.
    const bool refused = realignableObject.driver.triggerCollider && CheckIfClipping(*realignableObject.driver.triggerCollider);
    // Turning a car on or off updates the roster through its onEnabled and onDisabled. A refused
    // car that was already off triggers neither, so it is parked by hand to record its new
    // position; with the old one it would come up as due again.
    if (!refused) {
        if (!car.activeSelf()) car.setActive(true);
    } else if (car.activeSelf()) {
        car.setActive(false);
    } else if (seated(realignableObject)) {
        roster_.park(realignableObject.poolSeat);
    }
}

void KZ_TrafficPooling::orientByMode(engine::Object& car) const {
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    if (!handler) return;
    switch (handler->mode) {
        case Mode::OneWay:
        case Mode::TimeAttack:
        case Mode::Bomb: car.transform().setRotation(engine::Quat::identity()); break;
        case Mode::TwoWay:
            // A car at x 3 keeps facing along +z, while one at x -3 is turned round. An x of
            // exactly 0, as when there are no lane markers, also counts as the oncoming side.
            car.transform().setRotation(car.transform().position().x > 0 ? engine::Quat::identity()
                                                                          : engine::Quat::fromEuler({0, 180, 0}));
            break;
    }
}

bool KZ_TrafficPooling::CheckIfClipping(const physics::BoxCollider& trafficCarBound) const {
    // A parked car clips nothing: only those on the road are looked at.
    if (rosterCurrent()) {
        for (const std::uint32_t seat : roster_.onRoad()) {
            const engine::Ref<KZ_TrafficCar>& other = _trafficCars[seat];
            if (other && clips(trafficCarBound, other->object(), other->driver)) return true;
        }
    } else {
        for (const engine::Ref<KZ_TrafficCar>& other : _trafficCars) {
            if (other && clips(trafficCarBound, other->object(), other->driver)) return true;
        }
    }
    for (const engine::Ref<enemyCar_AI>& other : enemies_) {
        if (other && clips(trafficCarBound, other->object(), other->driver)) return true;
    }
    return false;
}

bool KZ_TrafficPooling::clips(const physics::BoxCollider& placed, const engine::Object& owner,
                              const CarDriver& driver) const {
    // The car being placed is itself in the lists, so it must be skipped or it would always clip
    // itself.
    if (isAtOrBelow(&placed.object(), owner) || !owner.activeInHierarchy() || !driver.triggerCollider) return false;
    // Takes the point of the other car's box nearest to the placed car's position and asks whether
    // the placed box holds it. Along z, a car at 100 with a box from 98 to 102 clips one from 101
    // to 105, as 101 is inside, but not one from 103 to 107.
    const engine::Vec3 nearest = driver.triggerCollider->worldBounds().closestPoint(placed.transform().position());
    return placed.worldBounds().contains(nearest);
}

void KZ_TrafficPooling::changeFrequency() {
    // The recipe of a pool already made; entries the scene does not have are left out.
    for (std::size_t i = 0; i < trafficCars.size() && i < 7; ++i) trafficCars[i].frequence = i == 1 ? 10 : 0;
}

}  // namespace game
