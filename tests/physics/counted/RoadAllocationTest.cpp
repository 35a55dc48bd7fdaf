// Heap allocations counted over whole frames: a program of its own, as the counter replaces the
// global allocation functions.
#include "bench/AllocationCounter.hpp"

#include <string>
#include <vector>

#include "physics/internal/BlockPool.hpp"
#include "tests/physics/PhysicsScene.hpp"

namespace physics_test {
namespace {

/// A road as a match has it: a car whose shape is a compound (its box off the centre of mass) keeps
/// meeting and leaving other cars and a sensing box, a part of it is turned passable and solid again
/// (as the ram does), and a pooled crate with a sensing child is parked and brought back.
class RoadAllocations : public PhysicsScene {
protected:
    RoadAllocations() {
        car_ = &box("car", {}, {2, 1, 4}, Motion::Dynamic);
        colliderOf(*car_).center = {0, 0, 0.5f};
        part_ = &box("bumper", {0, 0, 2.5f}, {2, 1, 0.5f}, Motion::Static, false, car_);
        for (int i = 0; i < 4; ++i) others_.push_back(&box("other " + std::to_string(i), {}, {2, 1, 4}, Motion::Dynamic));
        box("sensor", {0, 0, 20}, {4, 4, 4}, Motion::Static, true);
        crate_ = &box("crate", {6, 0, 0}, {1, 1, 1}, Motion::Dynamic);
        box("crate sensor", {6, 0, 0}, {3, 3, 3}, Motion::Static, true, crate_);
    }

    void round() {
        car_->transform().setPosition({});
        for (std::size_t i = 0; i < others_.size(); ++i) {
            others_[i]->transform().setPosition({0.5f * static_cast<float>(i % 2), 0, 10.0f + 8.0f * static_cast<float>(i)});
            bodyOf(*others_[i]).setVelocity({});
        }
        for (int step = 0; step < 120; ++step) {
            if (step % 30 == 0) colliderOf(*part_).setTrigger(!colliderOf(*part_).isTrigger());
            if (step % 40 == 0) crate_->setActive(!crate_->activeSelf());
            bodyOf(*car_).setVelocity({0, 0, 20});
            steps(1);
        }
    }

    Object* car_;
    Object* part_;
    Object* crate_;
    std::vector<Object*> others_;
};

TEST_F(RoadAllocations, AfterTheFirstRoundsNothingIsTakenFromTheHeapOursOrBullets) {
    const bool pooled = physics::internal::poolBulletMemory();
    round();
    round();
    if (pooled) {
        EXPECT_GT(physics::internal::bulletHeapTakes(), 0u) << "Bullet's memory does not come from the pool";
    }
    const std::size_t ours = bench::allocationCount, bullets = physics::internal::bulletHeapTakes();
    for (int i = 0; i < 3; ++i) round();
    EXPECT_EQ(bench::allocationCount - ours, 0u);
    EXPECT_EQ(physics::internal::bulletHeapTakes() - bullets, 0u);
    // The car met the others on its way: it pushed them.
    for (Object* other : others_) EXPECT_NE(bodyOf(*other).velocity(), Vec3{}) << other->name();
}

}  // namespace
}  // namespace physics_test
