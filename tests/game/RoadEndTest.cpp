/*
 * Checks, on the road pool of gameplay scene 1, that the barrier stands at the back edge of the
 * road chain, both when a car is driven towards it and while the pool moves pieces forward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/traffic/KZ_RoadPooling.hpp"
#include "tests/game/RoadCarsFixture.hpp"

namespace {

using RoadEndTest = gametest::RoadCars;

float chainStart(const game::KZ_RoadPooling& road) {
    float start = std::numeric_limits<float>::max();
    // Pieces repeat the kinds in order, so piece i has the length of kind i % roadLength.size().
    // Its back edge is its centre less half that length, for example -20 for a 40-long piece at 0.
    for (std::size_t i = 0; i < road.roads.size(); ++i)
        start = std::min(start, road.roads[i]->transform().position().z - road.roadLength[i % road.roadLength.size()] / 2);
    return start;
}

TEST_F(RoadEndTest, ACarDrivenTheWrongWayStopsAtTheStartOfTheRoad) {
    loadRoad(0);
    auto& road = match.component<game::KZ_RoadPooling>();
    engine::Object& barrier = *road.roadEnd;
    EXPECT_FLOAT_EQ(barrier.transform().position().z, chainStart(road));

    engine::Object& car = match.engine().createObject("wrong-way car");
    car.transform().setPosition({lane[1], 0.8f, 10});
    auto& body = car.addComponent<physics::RigidBody>();
    body.mass = 1300;
    car.addComponent<physics::BoxCollider>().size = {2, 1.4f, 4.5f};
    // At a steady 45 units a second the 4 seconds below would carry the car from z 10 to -170 if
    // nothing stopped it.
    body.setVelocity({0, 0, -45});
    match.run(4);
    EXPECT_GT(car.transform().position().y, 0.5f) << "still on the road";
    EXPECT_GT(car.transform().position().z, barrier.transform().position().z);
}

TEST_F(RoadEndTest, TheBarrierFollowsThePieceFurthestBack) {
    loadRoad(0);
    auto& road = match.component<game::KZ_RoadPooling>();
    engine::Object& barrier = *road.roadEnd;
    const float first = barrier.transform().position().z;
    for (float z = 0; z < 600; z += 20) {
        cameraTo(z);
        match.frames(1);
        EXPECT_FLOAT_EQ(barrier.transform().position().z, chainStart(road));
        EXPECT_LT(barrier.transform().position().z, z - 15) << "out of the way behind the camera";
    }
    EXPECT_GT(barrier.transform().position().z, first + 400);
}

}  // namespace
