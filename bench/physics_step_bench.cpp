// One physics step of a busy road (60 dynamic cars, 100 kinematic triggers moving through them),
// through our world with its event dispatch, beside a bare Bullet world holding the same shapes.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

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

Vec3 carPlace(int i) { return {float(i % 3) * 4 - 4, 0.75f, float(i / 3) * 10}; }

/// Where trigger i is at step n: sliding back and forth along its lane through the cars.
Vec3 triggerPlace(int i, int n) {
    return {float(i % 3) * 4 - 4, 1.0f, float(i) * 2 + 6 * std::sin(0.05f * float(n) + float(i))};
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
        road.transform().setPosition({0, -0.5f, 150});
        road.addComponent<physics::BoxCollider>().size = roadSize;
        for (int i = 0; i < carCount; ++i) {
            engine::Object& car = engine_.createObject("car");
            car.transform().setPosition(carPlace(i));
            car.addComponent<physics::RigidBody>().mass = 1200;
            car.addComponent<physics::BoxCollider>().size = carSize;
            counters_.push_back(&car.addComponent<Counter>());
        }
        for (int i = 0; i < triggerCount; ++i) {
            engine::Object& trigger = engine_.createObject("trigger");
            trigger.transform().setPosition(triggerPlace(i, 0));
            trigger.addComponent<physics::RigidBody>().isKinematic = true;
            auto& collider = trigger.addComponent<physics::BoxCollider>();
            collider.size = triggerSize;
            collider.trigger = true;
            counters_.push_back(&trigger.addComponent<Counter>());
            triggers_.push_back(&trigger);
        }
    }

    void move(int n) {
        for (int i = 0; i < triggerCount; ++i) triggers_[i]->transform().setPosition(triggerPlace(i, n));
    }
    void step() { world_.step(engine::Engine::fixedStep); }
    long events() const {
        long sum = 0;
        for (const Counter* c : counters_) sum += c->count;
        return sum;
    }

private:
    static engine::EngineSettings settings() {
        engine::EngineSettings s;
        s.assetRoot = std::filesystem::temp_directory_path() / "velostra-bench-no-assets";
        s.preferencesFile = std::filesystem::temp_directory_path() / "velostra-bench-preferences.json";
        return s;
    }

    engine::Engine engine_;
    physics::PhysicsWorld world_;
    std::vector<engine::Object*> triggers_;
    std::vector<Counter*> counters_;
};

class BareRoad {
public:
    BareRoad()
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          roadShape_(btVector3(roadSize.x, roadSize.y, roadSize.z) * 0.5f),
          carShape_(btVector3(carSize.x, carSize.y, carSize.z) * 0.5f),
          triggerShape_(btVector3(triggerSize.x, triggerSize.y, triggerSize.z) * 0.5f) {
        world_.setGravity({0, -9.81f, 0});
        add(0, roadShape_, {0, -0.5f, 150}, 0);
        for (int i = 0; i < carCount; ++i) {
            btRigidBody& car = add(1200, carShape_, carPlace(i), 0);
            car.setActivationState(DISABLE_DEACTIVATION);
        }
        for (int i = 0; i < triggerCount; ++i) {
            btRigidBody& trigger = add(0, triggerShape_, triggerPlace(i, 0),
                                       btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            trigger.setActivationState(DISABLE_DEACTIVATION);
            triggers_.push_back(&trigger);
        }
    }
    ~BareRoad() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    void move(int n) {
        for (int i = 0; i < triggerCount; ++i) {
            const Vec3 p = triggerPlace(i, n);
            triggers_[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        }
    }
    void step() { world_.stepSimulation(engine::Engine::fixedStep, 0, engine::Engine::fixedStep); }

private:
    btRigidBody& add(float mass, btBoxShape& shape, Vec3 place, int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin({place.x, place.y, place.z});
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies_.back();
        body.setCollisionFlags(body.getCollisionFlags() | flags);
        world_.addRigidBody(&body);
        return body;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape roadShape_, carShape_, triggerShape_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> triggers_;
};

template <class Road>
double timedStep(Road& road, int n) {
    road.move(n);
    const auto start = std::chrono::steady_clock::now();
    road.step();
    return seconds(std::chrono::steady_clock::now() - start);
}

/// Both worlds stepped in turn, so machine noise falls on both alike; the ratio is ours over bare.
void BM_OurStepOverBareBullet(benchmark::State& state) {
    OurRoad ours;
    BareRoad bare;
    double ourTime = 0, bareTime = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        const double a = timedStep(ours, n);
        const double b = timedStep(bare, n);
        ourTime += a;
        bareTime += b;
        state.SetIterationTime(a + b);
    }
    state.counters["ours_us"] = benchmark::Counter(ourTime * 1e6 / n);
    state.counters["bare_us"] = benchmark::Counter(bareTime * 1e6 / n);
    state.counters["ratio"] = benchmark::Counter(ourTime / bareTime);
    state.counters["events_per_step"] = benchmark::Counter(double(ours.events()) / n);
}
BENCHMARK(BM_OurStepOverBareBullet)->UseManualTime()->MinTime(2.0);

template <class Road>
void BM_Step(benchmark::State& state) {
    Road road;
    int n = 0;
    for (auto _ : state) state.SetIterationTime(timedStep(road, ++n));
}
BENCHMARK(BM_Step<OurRoad>)->Name("BM_OurStep")->UseManualTime();
BENCHMARK(BM_Step<BareRoad>)->Name("BM_BareBulletStep")->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
