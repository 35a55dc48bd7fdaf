// One frame of a match with the full traffic pool and two enemy cars on the road (level 4 of gameplay
// scene 1, gas held, the turbo ram kept off), beside a bare Bullet step of the same bodies in the same
// run: the cars' solid boxes and sensing boxes put where the match has them before each bare step
// (untimed), the road's static boxes, and the player car's ground ray of each step. Frames of one
// physics step each. Reports our frame, the bare step, their ratio, the heap allocations per frame
// after warm-up (Bullet's own included) and how many cars were on the road.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "bench/BareBulletWorld.hpp"
#include "bench/BulletAllocations.hpp"
#include "bench/CountedFrames.hpp"
#include "bench/RunningMatch.hpp"
#include "bench/SideBySide.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/pickups/nitrousUpgrade_Script.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

constexpr int twoEnemiesLevel = 4;
constexpr float settleSeconds = 20.0f;  // both enemies out, the pool recycling
constexpr float groundRayLength = 1.5f;

/// Bullet's damping keeps (1 − damping)^t of the speed over t seconds; a drag takes drag × step off
/// each fixed step. Handed over as it stands, a drag of 1 would stop the cars dead every step.
btScalar bulletDamping(float drag) {
    const float kept = std::max(0.0f, 1.0f - drag * engine::Engine::fixedStep);
    return drag > 0 ? 1.0f - std::pow(kept, 1.0f / engine::Engine::fixedStep) : 0.0f;
}

/// The bodies of the match, rebuilt in a bare Bullet world, each box following its car in the match:
/// before each bare step (untimed) every car's solid box and sensing box are put where the match has
/// them, with the car's velocity, so that Bullet meets the same road of moving cars. Every car of the
/// traffic pool and of the enemy spawner has its boxes, a parked car's put far below the road, where
/// they meet nothing. The road's static boxes stay.
class BareTraffic {
public:
    explicit BareTraffic(engine::Engine& engine) {
        std::vector<physics::BoxCollider*> colliders;
        engine.findComponents(colliders, true);
        for (physics::BoxCollider* collider : colliders) add(*collider);
    }

    /// The match's poses and velocities handed over, as the match itself would step next.
    void follow() {
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            Box& box = boxes_[i];
            const physics::BoxCollider* collider = box.collider.get();
            const physics::RigidBody* body = box.body.get();
            if (!collider || !body) continue;
            const bool onRoad = collider->isActiveAndEnabled();
            const engine::Vec3 at = onRoad ? collider->worldBounds().center : parkedAt(i);
            const btTransform place(btQuaternion::getIdentity(), {at.x, at.y, at.z});
            box.bullet->setWorldTransform(place);
            if (box.sensor) continue;
            box.bullet->setInterpolationWorldTransform(place);
            const engine::Vec3 v = onRoad ? body->velocity() : engine::Vec3{};
            box.bullet->setLinearVelocity({v.x, v.y, v.z});
        }
    }

    void step() {
        if (player_) {
            // The player car's vehicle controller feels for the ground once a step.
            const btVector3 from = player_->getWorldTransform().getOrigin();
            btCollisionWorld::ClosestRayResultCallback ray(from, from - btVector3(0, groundRayLength, 0));
            world_.world().rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            groundHits_ += ray.hasHit();
        }
        world_.step();
    }
    int cars() const { return cars_; }

private:
    struct Box {
        btRigidBody* bullet;
        engine::Ref<const physics::BoxCollider> collider;
        engine::Ref<const physics::RigidBody> body;
        bool sensor;
    };

    static engine::Vec3 parkedAt(std::size_t index) { return {0, -1000.0f, 100.0f * static_cast<float>(index)}; }

    /// The body a collider moves with, whether its car is on the road or parked.
    static const physics::RigidBody* bodyOf(const physics::BoxCollider& collider) {
        for (const engine::Object* o = &collider.object(); o; o = o->parent()) {
            if (const auto* body = o->getComponent<physics::RigidBody>()) return body;
        }
        return nullptr;
    }

    void add(const physics::BoxCollider& collider) {
        const physics::RigidBody* body = bodyOf(collider);
        const bool car = body && !body->isKinematic && body->enabled();
        // A collider switched off on its own (a car's ram trigger, unarmed) or off the road without a car.
        if (!collider.enabled() || (!car && !collider.isActiveAndEnabled())) return;
        const physics::Bounds bounds = collider.worldBounds();
        shapes_.push_back(bench::boxShape(bounds.size()));
        btBoxShape& shape = shapes_.back();
        if (!car) {
            world_.add(0, shape, bounds.center);
            return;
        }
        if (collider.isTrigger()) {
            boxes_.push_back({&world_.addTrigger(shape, bounds.center), collider, *body, true});
            return;
        }
        btRigidBody& made = world_.add(body->mass, shape, bounds.center);
        made.setLinearFactor({1, 0, 1});  // as the game's cars: no rise or fall, no roll or pitch
        made.setAngularFactor({0, 1, 0});
        made.setDamping(bulletDamping(body->drag), bulletDamping(body->angularDrag));
        boxes_.push_back({&made, collider, *body, false});
        ++cars_;
        if (body->object().getComponent<vehicle::VehicleController>()) player_ = &made;
    }

    std::deque<btBoxShape> shapes_;  // a deque, as the bodies keep pointers to their shapes
    bench::BareBulletWorld world_;
    std::vector<Box> boxes_;
    int cars_ = 0;
    btRigidBody* player_ = nullptr;
    long groundHits_ = 0;
};

template <class Car>
int onRoad(engine::Engine& engine) {
    std::vector<Car*> cars;
    engine.findComponents(cars);
    return static_cast<int>(cars.size());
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

/// The ramp truck the car meets early on leaves the turbo ram armed for good, and under it every car
/// is passable: a road of triggers. Measured here is the road of solid cars.
void disarmTurbo() { game::nitrousUpgrade_Script::nitrousHit = false; }

void BM_TrafficFrameOverBareStep(benchmark::State& state) {
    bench::RunningMatch match(twoEnemiesLevel, settleSeconds, engine::Engine::fixedStep);
    match.warmUpTraffic();
    for (int frame = 0; frame < static_cast<int>(settleSeconds / engine::Engine::fixedStep); ++frame) {
        disarmTurbo();
        match.frame();
    }
    // Collider sensing volumes come after their solid boxes, so every car is known when its sensor is added.
    BareTraffic bare(match.engine());
    std::size_t ourAllocations = 0, bulletDuringFrames = 0;
    long enemies = 0, traffic = 0;
    std::vector<game::enemyCar_AI*> enemyCars;
    match.engine().findComponents(enemyCars, true);
    bench::compareSideBySide(
        state,
        [&](int) {
            const std::size_t before = bench::heapAllocations();
            const std::size_t bulletBefore = bench::bulletAllocations();
            const double seconds = bench::timed([&] { match.frame(); });
            ourAllocations += bench::heapAllocations() - before;
            bulletDuringFrames += bench::bulletAllocations() - bulletBefore;
            keepOnRoad(match, enemyCars);
            disarmTurbo();
            enemies += onRoad<game::enemyCar_AI>(match.engine());
            traffic += onRoad<game::KZ_TrafficCar>(match.engine());
            return seconds;
        },
        [&](int) {
            bare.follow();
            return bench::timed([&] { bare.step(); });
        });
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
    bench::countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
