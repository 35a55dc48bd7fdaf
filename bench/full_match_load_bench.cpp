// The engine alone at the load of a full match, beside a bare Bullet world of the same bodies:
// cars with bodies and sensing triggers driving along +z, each casting a ground ray every physics
// step; 200 pooled projectiles at 150 units per second (fast enough to be swept), 10 fired and 10
// retired a second; 40 timed calls a second; the road's 1,000 idle meshes. Frames of one physics
// step each. Reports, per car count, our frame and the bare step (rays on both sides), their ratio,
// and the heap allocations per frame after warm-up (Bullet's own included).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BareBulletWorld.hpp"
#include "bench/BulletAllocations.hpp"
#include "bench/CountedFrames.hpp"
#include "bench/SideBySide.hpp"
#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/scene/Mesh.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsTypes.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/RigidBody.hpp"

namespace {

using engine::Vec3;

constexpr float frameTime = engine::Engine::fixedStep;
constexpr int projectileCount = 200;
constexpr int projectilesInFlight = 100;
constexpr int framesPerShot = 5;  // one fired and one retired every 0.1 s
constexpr int tickerCount = 40;   // each called once a second
constexpr int idleMeshCount = 1000;
constexpr int warmUpFrames = 600;  // every projectile fired at least once
constexpr float carSpeed = 20;
constexpr float projectileSpeed = 150;
constexpr float groundRayLength = 2;
constexpr int carConstraints = physics::RigidBody::freezePositionY | physics::RigidBody::freezeRotationX |
                               physics::RigidBody::freezeRotationY | physics::RigidBody::freezeRotationZ;
const Vec3 carSize{2, 1.5f, 4};
const Vec3 sensorSize{3, 2, 8};
const Vec3 projectileSize{0.1f, 0.1f, 0.5f};
const Vec3 roadSize{40, 1, 60000};
const Vec3 roadCenter{0, -0.5f, 29000};
const Vec3 parked{0, -50, 0};

/// Five lanes, a car every 12 units along each.
Vec3 carPlace(int i) { return {float(i % 5) * 4 - 8, 1, float(i / 5) * 12}; }

/// Which projectile goes and which comes at each shot: a window of those in flight sliding round the pool.
struct Shot {
    int retired, fired;
};
Shot shotNumber(int k) { return {k % projectileCount, (k + projectilesInFlight) % projectileCount}; }
bool shotAt(int frame) { return frame % framesPerShot == 0; }
/// The car a shot leaves from, and where: just ahead of its bonnet.
int shooterOf(int k, int cars) { return k % cars; }
Vec3 muzzle(Vec3 car) { return car + Vec3{0, 0.2f, carSize.z * 0.5f + 0.5f}; }

// ---- Through the engine ----

/// Drives along +z at a steady speed, feeling for the ground with one ray each physics step, as the
/// player's vehicle controller does.
class GroundRayCar : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    void onCreated() override { body_ = object().getComponent<physics::RigidBody>(); }
    void onPhysicsStep() override {
        physics::PhysicsWorld* world = physics::PhysicsWorld::of(engine());
        physics::RigidBody* body = body_.get();
        if (!world || !body) return;
        if (world->raycast(transform().position(), {0, -1, 0}, groundRayLength, ~0u, physics::TriggerQuery::Ignore, body))
            ++groundHits;
        body->setVelocity({0, 0, carSpeed});
    }

    long groundHits = 0;

private:
    engine::Ref<physics::RigidBody> body_;
};
const engine::ComponentType GroundRayCar::Type = engine::ComponentType::of<GroundRayCar>("GroundRayCar");

/// Flies straight ahead, moved by its transform as the game's bullets are.
class Projectile : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onFrame() override { transform().translate({0, 0, projectileSpeed * engine().deltaTime()}); }
};
const engine::ComponentType Projectile::Type = engine::ComponentType::of<Projectile>("Projectile");

/// Fires and retires the pooled projectiles by activating and deactivating them.
class Gun : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    /// The first projectiles in flight, before the first frame.
    void openFire() {
        while (shots_ < projectilesInFlight) launch(shots_++);
    }
    void onFrame() override {
        if (!shotAt(++frames_)) return;
        if (engine::Object* old = projectiles[shotNumber(shots_).retired].get()) old->setActive(false);
        launch(shots_++);
    }

    std::vector<engine::Ref<engine::Object>> projectiles;
    std::vector<engine::Ref<engine::Object>> cars;

private:
    void launch(int k) {
        engine::Object* car = cars[shooterOf(k, static_cast<int>(cars.size()))].get();
        engine::Object* projectile = projectiles[shotNumber(k).fired].get();
        if (!car || !projectile) return;
        projectile->transform().setPosition(muzzle(car->transform().position()));
        projectile->setActive(true);
    }

    int frames_ = 0;
    int shots_ = 0;
};
const engine::ComponentType Gun::Type = engine::ComponentType::of<Gun>("Gun");

/// A timed call once a second, by name.
class Ticker : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void tick() { ++ticks; }
    long ticks = 0;
};
const engine::ComponentType Ticker::Type =
    engine::ComponentType::of<Ticker>("Ticker", {engine::Method("tick", &Ticker::tick)});

class EngineMatch {
public:
    explicit EngineMatch(int cars) : engine_({scratch_.path(), scratch_.path() / "preferences.json", 1, {}, {}}), world_(engine_) {
        physics::registerTypes(engine_.componentTypes());
        engine::Object& road = engine_.createObject("road");
        road.transform().setPosition(roadCenter);
        road.addComponent<physics::BoxCollider>().size = roadSize;
        for (int i = 0; i < idleMeshCount; ++i) {
            engine::Object& piece = engine_.createObject("road piece", &road);
            piece.transform().setPosition({float(i % 10) * 4 - 18, 0.01f, float(i / 10) * 10});
            piece.addComponent<engine::Mesh>().size = {1, 0.02f, 3};
        }
        gun_ = &engine_.createObject("gun").addComponent<Gun>();
        for (int i = 0; i < cars; ++i) gun_->cars.push_back(&addCar(carPlace(i)));
        for (int i = 0; i < projectileCount; ++i) gun_->projectiles.push_back(&addProjectile());
        gun_->openFire();
        for (int i = 0; i < tickerCount; ++i) {
            engine_.createObject("ticker").addComponent<Ticker>().callRepeating("tick", float(i) / tickerCount, 1);
        }
        for (int i = 0; i < warmUpFrames; ++i) frame();
    }

    void frame() { engine_.frame(frameTime); }

private:
    engine::Object& addCar(Vec3 place) {
        engine::Object& car = engine_.createObject("car");
        car.transform().setPosition(place);
        auto& body = car.addComponent<physics::RigidBody>();
        body.mass = 1200;
        body.useGravity = false;
        body.constraints = carConstraints;
        car.addComponent<physics::BoxCollider>().size = carSize;
        engine::Object& sensor = engine_.createObject("sensor", &car);
        sensor.transform().setLocalPosition({0, 0, 0});
        auto& volume = sensor.addComponent<physics::BoxCollider>();
        volume.size = sensorSize;
        volume.trigger = true;
        car.addComponent<GroundRayCar>();
        return car;
    }

    engine::Object& addProjectile() {
        engine::Object& projectile = engine_.createObject("projectile");
        projectile.transform().setPosition(parked);
        projectile.addComponent<physics::RigidBody>().isKinematic = true;
        auto& box = projectile.addComponent<physics::BoxCollider>();
        box.size = projectileSize;
        box.trigger = true;
        projectile.addComponent<Projectile>();
        // Made once and parked, as pools are.
        projectile.setActive(false);
        return projectile;
    }

    engine::TemporaryFolder scratch_{"velostra-bench"};
    engine::Engine engine_;
    physics::PhysicsWorld world_;
    Gun* gun_ = nullptr;
};

// ---- Bare Bullet ----

/// The same bodies stepped by hand: the sensors follow their cars, the projectiles are moved and
/// taken in and out of the world, the rays cast.
class BareMatch {
public:
    explicit BareMatch(int cars)
        : roadShape_(bench::boxShape(roadSize)), carShape_(bench::boxShape(carSize)), sensorShape_(bench::boxShape(sensorSize)),
          projectileShape_(bench::boxShape(projectileSize)) {
        world_.world().setGravity({0, 0, 0});
        world_.add(0, roadShape_, roadCenter);
        for (int i = 0; i < cars; ++i) {
            btRigidBody& car = world_.add(1200, carShape_, carPlace(i));
            car.setLinearFactor({1, 0, 1});
            car.setAngularFactor({0, 0, 0});
            cars_.push_back(&car);
            sensors_.push_back(&world_.addTrigger(sensorShape_, carPlace(i)));
        }
        for (int i = 0; i < projectileCount; ++i) {
            btRigidBody& projectile = world_.addTrigger(projectileShape_, parked);
            world_.world().removeRigidBody(&projectile);
            projectiles_.push_back(&projectile);
        }
        while (shots_ < projectilesInFlight) launch(shots_++);
        for (int i = 0; i < warmUpFrames; ++i) step();
    }

    void step() {
        if (shotAt(++frames_)) {
            world_.world().removeRigidBody(projectiles_[shotNumber(shots_).retired]);
            launch(shots_++);
        }
        for (btRigidBody* projectile : projectiles_) {
            if (!projectile->isInWorld()) continue;
            btTransform t = projectile->getWorldTransform();
            t.getOrigin() += btVector3(0, 0, projectileSpeed * frameTime);
            projectile->setWorldTransform(t);
        }
        for (btRigidBody* car : cars_) {
            const btVector3 from = car->getWorldTransform().getOrigin();
            const btVector3 to = from - btVector3(0, groundRayLength, 0);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world_.world().rayTest(from, to, ray);
            if (ray.hasHit()) ++groundHits_;
            car->setLinearVelocity({0, 0, carSpeed});
        }
        world_.step();
        for (std::size_t i = 0; i < cars_.size(); ++i) sensors_[i]->setWorldTransform(cars_[i]->getWorldTransform());
    }

private:
    void launch(int k) {
        btRigidBody& projectile = *projectiles_[shotNumber(k).fired];
        const btVector3& car = cars_[shooterOf(k, static_cast<int>(cars_.size()))]->getWorldTransform().getOrigin();
        projectile.setWorldTransform(bench::placedAt(muzzle({car.x(), car.y(), car.z()})));
        world_.world().addRigidBody(&projectile);
    }

    btBoxShape roadShape_, carShape_, sensorShape_, projectileShape_;
    bench::BareBulletWorld world_;
    std::vector<btRigidBody*> cars_, sensors_, projectiles_;
    int frames_ = 0;
    int shots_ = 0;
    long groundHits_ = 0;
};

void BM_FullMatchFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    EngineMatch ours(cars);
    BareMatch bare(cars);
    std::size_t ourAllocations = 0;
    bench::compareSideBySide(
        state,
        [&](int) {
            const std::size_t before = bench::heapAllocations();
            const double seconds = bench::timed([&] { ours.frame(); });
            ourAllocations += bench::heapAllocations() - before;
            return seconds;
        },
        [&](int) { return bench::timed([&] { bare.step(); }); });
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(ourAllocations) / frames);
    state.counters["ours_us_per_car"] = benchmark::Counter(state.counters["ours_us"] / cars);
}
BENCHMARK(BM_FullMatchFrame)->ArgName("cars")->Arg(25)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    bench::countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
