// One frame of a match with the full traffic pool and two enemy cars on the road (level 4 of gameplay
// scene 1, gas held), beside a bare Bullet step of the same bodies in the same run: the cars' solid
// boxes driven along the road at their speeds, their sensing boxes carried with them, the road's
// static boxes, and the player car's ground ray of each step. Frames of one physics step each. Reports our frame, the bare step, their ratio, the
// heap allocations per frame after warm-up (Bullet's own included) and how many cars were on the road.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdlib>
#include <vector>

#include "bench/BareBulletWorld.hpp"
#include "bench/CountedFrames.hpp"
#include "bench/RunningMatch.hpp"
#include "bench/SideBySide.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

constexpr int twoEnemiesLevel = 4;
constexpr float settleSeconds = 20.0f;  // both enemies out, the pool recycling
constexpr float groundRayLength = 1.5f;

/// The bodies of the match at one moment, rebuilt in a bare Bullet world and driven as the game
/// drives them: each car at its speed along +z, its sensing box following it, wrapped back along
/// the road it came from so that the contacts stay those of a busy road.
class BareTraffic {
public:
    explicit BareTraffic(engine::Engine& engine) {
        std::vector<physics::BoxCollider*> colliders;
        engine.findComponents(colliders);
        shapes_.reserve(colliders.size());
        for (physics::BoxCollider* collider : colliders) add(*collider);
        for (Car& car : cars_) minZ_ = std::min(minZ_, car.body->getWorldTransform().getOrigin().z());
        for (Car& car : cars_) maxZ_ = std::max(maxZ_, car.body->getWorldTransform().getOrigin().z());
    }

    void step() {
        for (Car& car : cars_) {
            btTransform place = car.body->getWorldTransform();
            if (place.getOrigin().z() > maxZ_) {
                place.getOrigin().setZ(minZ_);
                car.body->setWorldTransform(place);
            }
            car.body->setLinearVelocity(car.velocity);
            if (car.sensor) car.sensor->setWorldTransform(btTransform(place.getRotation(), place.getOrigin() + car.sensorOffset));
        }
        if (player_) {
            // The player car's vehicle controller feels for the ground once a step.
            const btVector3 from = player_->getWorldTransform().getOrigin();
            btCollisionWorld::ClosestRayResultCallback ray(from, from - btVector3(0, groundRayLength, 0));
            world_.world().rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            groundHits_ += ray.hasHit();
        }
        world_.step();
    }
    int cars() const { return static_cast<int>(cars_.size()); }

private:
    struct Car {
        btRigidBody* body;
        btVector3 velocity;
        btRigidBody* sensor = nullptr;
        btVector3 sensorOffset;
    };

    void add(const physics::BoxCollider& collider) {
        const physics::Bounds bounds = collider.worldBounds();
        shapes_.push_back(bench::boxShape(bounds.size()));
        btBoxShape& shape = shapes_.back();
        const physics::RigidBody* body = collider.attachedBody();
        if (!body || body->isKinematic) {
            world_.add(0, shape, bounds.center);
            return;
        }
        const engine::Vec3 at = body->transform().position();
        Car* car = carOf(*body);
        if (collider.isTrigger()) {
            if (!car) return;
            car->sensor = &world_.addTrigger(shape, bounds.center);
            car->sensorOffset = {bounds.center.x - at.x, bounds.center.y - at.y, bounds.center.z - at.z};
            return;
        }
        btRigidBody& made = world_.add(body->mass, shape, bounds.center);
        made.setLinearFactor({1, 0, 1});  // as the game's cars: no rise or fall, no roll or pitch
        made.setAngularFactor({0, 1, 0});
        made.setDamping(body->drag, body->angularDrag);
        const engine::Vec3 v = body->velocity();
        cars_.push_back({&made, {v.x, v.y, v.z}});
        bodies_.push_back(body);
        if (body->object().getComponent<vehicle::VehicleController>()) player_ = &made;
    }
    Car* carOf(const physics::RigidBody& body) {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            if (bodies_[i] == &body) return &cars_[i];
        }
        return nullptr;
    }

    std::vector<btBoxShape> shapes_;
    bench::BareBulletWorld world_;
    std::vector<Car> cars_;
    std::vector<const physics::RigidBody*> bodies_;
    btScalar minZ_ = 1e9f, maxZ_ = -1e9f;
    btRigidBody* player_ = nullptr;
    long groundHits_ = 0;
};

template <class Car>
int onRoad(engine::Engine& engine) {
    std::vector<Car*> cars;
    engine.findComponents(cars);
    return static_cast<int>(cars.size());
}

std::size_t bulletAllocations = 0;

void* countedBulletAllocation(std::size_t size) {
    ++bench::allocationCount;
    ++bulletAllocations;
    return std::malloc(size);
}

/// The spawner's first two slots brought back at once when parked (it takes up to 3 s), so that two
/// enemies are on the road nearly all the time.
void keepOnRoad(bench::RunningMatch& match, const std::vector<game::enemyCar_AI*>& enemies) {
    const engine::Object* camera = match.engine().findByName("Main Camera");
    for (std::size_t slot = 0; slot < 2 && slot < enemies.size() && camera; ++slot) {
        engine::Object& car = enemies[slot]->object();
        if (car.activeSelf()) continue;
        car.transform().setPosition({0, 0.5f, camera->transform().position().z + (slot == 0 ? 150.0f : 200.0f)});
        car.setActive(true);
    }
}

void BM_TrafficFrameOverBareStep(benchmark::State& state) {
    bench::RunningMatch match(twoEnemiesLevel, settleSeconds, engine::Engine::fixedStep);
    match.warmUpTraffic();
    match.play(settleSeconds);
    // Collider sensing volumes come after their solid boxes, so every car is known when its sensor is added.
    BareTraffic bare(match.engine());
    for (int i = 0; i < 200; ++i) bare.step();
    std::size_t ourAllocations = 0, bulletDuringFrames = 0;
    long enemies = 0, traffic = 0;
    std::vector<game::enemyCar_AI*> enemyCars;
    match.engine().findComponents(enemyCars, true);
    bench::compareSideBySide(
        state,
        [&](int) {
            const std::size_t before = bench::allocationCount;
            const std::size_t bulletBefore = bulletAllocations;
            const double seconds = bench::timed([&] { match.frame(); });
            ourAllocations += bench::allocationCount - before;
            bulletDuringFrames += bulletAllocations - bulletBefore;
            keepOnRoad(match, enemyCars);
            enemies += onRoad<game::enemyCar_AI>(match.engine());
            traffic += onRoad<game::KZ_TrafficCar>(match.engine());
            return seconds;
        },
        [&](int) { return bench::timed([&] { bare.step(); }); });
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(ourAllocations) / frames);
    state.counters["bullet_allocs_per_frame"] = benchmark::Counter(static_cast<double>(bulletDuringFrames) / frames);
    state.counters["enemies_on_road"] = benchmark::Counter(static_cast<double>(enemies) / frames);
    state.counters["traffic_on_road"] = benchmark::Counter(static_cast<double>(traffic) / frames);
    state.counters["bare_cars"] = bare.cars();
    if (match.errors() > 0) state.SkipWithError("the match logged errors");
}
BENCHMARK(BM_TrafficFrameOverBareStep)->UseManualTime()->Iterations(30000);

}  // namespace

int main(int argc, char** argv) {
    // Before any Bullet object exists, so every block it takes is counted and freed alike.
    btAlignedAllocSetCustom(countedBulletAllocation, std::free);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
