// One physics step of a busy road (60 dynamic cars, 100 kinematic triggers moving through them),
// through our world with its event dispatch, beside a bare Bullet world holding the same shapes.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BareBulletWorld.hpp"
#include "bench/SideBySide.hpp"
#include "engine/Engine.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/RigidBody.hpp"

namespace {

using engine::Vec3;

constexpr int carCount = 60;
constexpr int triggerCount = 100;
const Vec3 carSize{2, 1.5f, 4};
const Vec3 triggerSize{1, 1, 1};
const Vec3 roadSize{30, 1, 400};

// Three lanes at x -4, 0 and 4, with a row every 10 units: car 59 lands at x 4, z 190. The height
// 0.75 is half of carSize.y, so each car starts with its underside at y 0, level with the top of
// the road.
Vec3 carPlace(int i) { return {float(i % 3) * 4 - 4, 0.75f, float(i / 3) * 10}; }

/// Where trigger i is at step n: sliding back and forth along its lane through the cars.
Vec3 triggerPlace(int i, int n) {
    // The lanes match carPlace. Adding i to the phase keeps the triggers from swinging together:
    // trigger 4 at step 0 is at x 0, z 8 + 6 * sin(4), about 3.5. A trigger moves at most about
    // 0.3 units a step, less than its own length.
    return {float(i % 3) * 4 - 4, 1.0f, float(i) * 2 + 6 * std::sin(0.05f * float(n) + float(i))};
}

/// Counts the hooks it receives, so dispatch does real calls.
class Counter : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onTriggerEnter(engine::Collider&) override { ++count; }
    void onTriggerStay(engine::Collider&) override { ++count; }
    void onTriggerExit(engine::Collider&) override { ++count; }
    void onCollisionEnter(const engine::Collision&) override { ++count; }
    long count = 0;
};
const engine::ComponentType Counter::Type = engine::ComponentType::of<Counter>("Counter");

class OurRoad {
public:
    OurRoad() : engine_(settings()), world_(engine_) {
        engine::Object& road = engine_.createObject("road");
        // Half the road's thickness below zero puts its surface at y 0; its length then covers z
        // -50 to 350, beyond every car and trigger.
        road.transform().setPosition({0, -0.5f, 150});
        road.addComponent<physics::BoxCollider>().size = roadSize;
        for (int i = 0; i < carCount; ++i) {
            engine::Object& car = engine_.createObject("car");
            car.transform().setPosition(carPlace(i));
            car.addComponent<physics::RigidBody>().mass = 1200;
            car.addComponent<physics::BoxCollider>().size = carSize;
            // Cars and triggers both carry a Counter, so an overlap reported to both objects
            // counts twice in events().
            counters_.push_back(&car.addComponent<Counter>());
        }
        for (int i = 0; i < triggerCount; ++i) {
            engine::Object& trigger = engine_.createObject("trigger");
            trigger.transform().setPosition(triggerPlace(i, 0));
            // Kinematic, so the solver does not push it: only move() changes its place.
            trigger.addComponent<physics::RigidBody>().isKinematic = true;
            auto& collider = trigger.addComponent<physics::BoxCollider>();
            collider.size = triggerSize;
            collider.trigger = true;
            counters_.push_back(&trigger.addComponent<Counter>());
            triggers_.push_back(&trigger);
        }
    }

    // Places come from the step number, not from the last position, so both roads agree for the
    // same n.
    void move(int n) {
        for (int i = 0; i < triggerCount; ++i) triggers_[i]->transform().setPosition(triggerPlace(i, n));
    }
    // Steps the physics world directly rather than through a whole engine frame, which keeps the
    // other engine work out of the timing.
    void step() { world_.step(engine::Engine::fixedStep); }
    long events() const {
        long sum = 0;
        for (const Counter* c : counters_) sum += c->count;
        return sum;
    }

private:
    // Static because it runs in the initialiser list, before any member exists.
    static engine::EngineSettings settings() {
        engine::EngineSettings s;
        s.assetRoot = std::filesystem::temp_directory_path() / "velostra-bench-no-assets";
        s.preferencesFile = std::filesystem::temp_directory_path() / "velostra-bench-preferences.json";
        return s;
    }

    // Must stay declared before world_, which is built on it and has to be destroyed first.
    engine::Engine engine_;
    physics::PhysicsWorld world_;
    std::vector<engine::Object*> triggers_;
    std::vector<Counter*> counters_;
};

class BareRoad {
public:
    BareRoad() : roadShape_(bench::boxShape(roadSize)), carShape_(bench::boxShape(carSize)), triggerShape_(bench::boxShape(triggerSize)) {
        // Mass 0 makes a body static in Bullet.
        world_.add(0, roadShape_, {0, -0.5f, 150});
        for (int i = 0; i < carCount; ++i) world_.add(1200, carShape_, carPlace(i));
        for (int i = 0; i < triggerCount; ++i) triggers_.push_back(&world_.addTrigger(triggerShape_, triggerPlace(i, 0)));
    }

    void move(int n) {
        for (int i = 0; i < triggerCount; ++i) triggers_[i]->setWorldTransform(bench::placedAt(triggerPlace(i, n)));
    }
    void step() { world_.step(); }

private:
    // Bullet bodies point to their shapes without owning them, so the shapes are declared before
    // world_ to outlive it.
    btBoxShape roadShape_, carShape_, triggerShape_;
    bench::BareBulletWorld world_;
    std::vector<btRigidBody*> triggers_;
};

// Works for any road with move(int) and step(). Moving the triggers happens outside the timed
// part, so only the step is measured, in seconds.
template <class Road>
double timedStep(Road& road, int n) {
    road.move(n);
    return bench::timed([&] { road.step(); });
}

/// Both worlds stepped in turn; the ratio is ours over bare.
void BM_OurStepOverBareBullet(benchmark::State& state) {
    OurRoad ours;
    BareRoad bare;
    bench::compareSideBySide(
        state, [&](int n) { return timedStep(ours, n); }, [&](int n) { return timedStep(bare, n); });
    state.counters["events_per_step"] = benchmark::Counter(double(ours.events()) / double(state.iterations()));
}
BENCHMARK(BM_OurStepOverBareBullet)->UseManualTime()->MinTime(2.0);

template <class Road>
void BM_Step(benchmark::State& state) {
    Road road;
    int n = 0;
    // Starts at step 1, as the constructors already placed the triggers for step 0.
    for (auto _ : state) state.SetIterationTime(timedStep(road, ++n));
}
BENCHMARK(BM_Step<OurRoad>)->Name("BM_OurStep")->UseManualTime();
BENCHMARK(BM_Step<BareRoad>)->Name("BM_BareBulletStep")->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
