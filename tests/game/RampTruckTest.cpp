/*
 * Drives a small scene, in which a truck pulls a trigger zone along the road, and checks how the
 * ramp hides a car that enters the zone, plays the jump on a model and puts the car back ahead of
 * the truck. The fixture writes the scene, loads it and keeps pointers into it; a test then lets
 * time pass, places the car in the zone and reads the result. The wait before driving in matters,
 * because the ramp looks its player up about two seconds after the start. The selected car index
 * and the nitrous flag are statics outside the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/scene/Animator.hpp"
#include "game/enemies/Trucktrigger.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "physics/RigidBody.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::Trucktrigger;
using gametest::MatchWorld;

constexpr float step = 1.0f / 60.0f;

/// Counts how often its object is shown and hidden.
class VisibilityCount : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onEnabled() override { ++shown; }
    void onDisabled() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};
const engine::ComponentType VisibilityCount::Type = engine::ComponentType::of<VisibilityCount>("VisibilityCount");

// The ramp truck as the gameplay scenes carry it: the rig "truck_jump" drives on, with the jump
// model, the zone at its tail and the landing point ahead; the player's car rolls behind it.
std::string rampScene(const std::string& playerName) {
    // The raw string is split to insert the car's name. Child positions are relative to the rig,
    // so the zone starts at z 94 (100 - 6) and the landing point at 114, and both move with the
    // truck.
    return R"json({"objects": [
      {"name": "truck_jump", "position": [0, 0, 100], "components": [{"type": "jumptruck_ai", "speed": 12}],
       "children": [
         {"name": "Stormhull Crawler v2 (1)", "active": false,
          "components": [{"type": "Animator", "enabled": false, "state": "ramp jump"}],
          "children": [{"name": "nitrous", "active": false}]},
         {"name": "zone", "position": [0, 1, -6], "components": [
           {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
           {"type": "Trucktrigger", "playerpos": "truck_jump/landing point",
            "nitrousEffect": "truck_jump/Stormhull Crawler v2 (1)/nitrous"}]},
         {"name": "landing point", "position": [0, 0, 14]}]},
      {"name": ")json" + playerName + R"json(", "tag": "Player", "position": [0, 0.8, 20],
       "components": [{"type": "RigidBody", "useGravity": false}, {"type": "VisibilityCount"}],
       "children": [{"name": "PaintableBody", "components": [{"type": "BoxCollider", "size": [2, 1.4, 4.5]}]}]},
      {"name": "bystander", "position": [0, 0.8, 60],
       "components": [{"type": "RigidBody", "useGravity": false}],
       "children": [{"name": "PaintableBody", "components": [{"type": "BoxCollider", "size": [2, 1.4, 4.5]}]}]}
    ]})json";
}

class RampTruck : public testing::Test {
protected:
    void load(int selectedCar, const std::string& playerName) {
        match.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Ramp", "file": "scenes/r.json"}]})");
        match.world().writeAsset("scenes/r.json", rampScene(playerName));
        // The scene text names VisibilityCount, so the type has to be registered before the scene
        // is loaded.
        match.engine().componentTypes().add(VisibilityCount::Type);
        match.load(0);
        // Set before the first frame runs, so the ramp's later look-up sees this index.
        game::signals::KZ_GamePlayHandler::carSelectednu = selectedCar;
        ramp = &match.component<Trucktrigger>();
        car = &match.object(playerName);
        body = car->getComponent<physics::RigidBody>();
        counts = car->getComponent<VisibilityCount>();
        // Whatever loading the scene counted is dropped, so the tests see the hiding and showing
        // of the jump alone.
        counts->shown = counts->hidden = 0;
    }
    /// The player's car drives into the zone at `speed` down the road.
    void driveIn(float speed) {
        body->setVelocity({0, 0, speed});
        const engine::Vec3 zone = match.object("truck_jump/zone").transform().position();
        // The car's box is 4.5 long and the zone 4, so a centre 1 behind the zone's already
        // overlaps it. Three frames then give the physics time to report the contact.
        car->transform().setPosition({0.5f, 0.8f, zone.z - 1});
        match.frames(3, step);
    }
    engine::Object& jumpModel() { return match.object("truck_jump/Stormhull Crawler v2 (1)"); }

    MatchWorld match{std::filesystem::path{}};
    // These pointers are borrowed from the loaded scene and stay null until load() has run.
    Trucktrigger* ramp = nullptr;
    engine::Object* car = nullptr;
    physics::RigidBody* body = nullptr;
    VisibilityCount* counts = nullptr;
};

TEST_F(RampTruck, TheTruckDrivesOnAndTheRampFindsTheJumpModelAndThenThePlayersCar) {
    load(1, "PlayerCar3(Clone)");
    match.frames(1, step);
    EXPECT_EQ(ramp->truckcar, &jumpModel());
    EXPECT_EQ(ramp->player, nullptr);
    match.run(1, step);
    // Up to here 61 frames have run, 0.2 units each, so the truck may stand at 112.2; the
    // tolerance allows for that extra frame.
    EXPECT_NEAR(match.object("truck_jump").transform().position().z, 112, 0.3) << "12 units a second";
    match.run(1.05f, step);
    EXPECT_EQ(ramp->player, car) << "found by its name 2 s after the start";
}

TEST_F(RampTruck, AJumpHidesTheCarOnceLandsItAheadEightyFasterAndLeavesTheNitrousOn) {
    load(0, "PlayerCar1(Clone)");
    match.run(2.1f, step);
    driveIn(30);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(jumpModel().activeSelf());
    EXPECT_TRUE(jumpModel().getComponent<engine::Animator>()->enabled()) << "its jump plays";
    EXPECT_TRUE(match.object("truck_jump/Stormhull Crawler v2 (1)/nitrous").activeSelf());
    EXPECT_TRUE(game::signals::nitrousUpgrade_Script::nitrousHit);

    // With the three frames of driveIn() this comes to at most 0.6 s since the contact, so the car
    // must still be hidden.
    match.run(0.55f, step);
    EXPECT_FALSE(car->activeSelf()) << "hidden for 0.6 s";
    // Stops at the first frame that shows the car, since at 110 units a second it moves about 1.8
    // per frame and would soon leave the 2.0 tolerance around its landing place.
    for (int frame = 0; frame < 6 && !car->activeSelf(); ++frame) match.frames(1, step);
    ASSERT_TRUE(car->activeSelf());
    EXPECT_FALSE(jumpModel().activeSelf());
    const engine::Vec3 landing = match.object("truck_jump/landing point").transform().position();
    EXPECT_NEAR(car->transform().position().x, landing.x, 0.01);
    EXPECT_NEAR(car->transform().position().y, landing.y + 1.5f, 0.01);
    EXPECT_NEAR(car->transform().position().z, landing.z + 5, 2.0) << "5 ahead of the landing point";
    EXPECT_NEAR(ramp->currentVelocity, 30, 0.5);
    EXPECT_NEAR(body->velocity().z, 110, 0.5) << "its forward speed plus 80";
    EXPECT_EQ(counts->hidden, 1);
    EXPECT_EQ(counts->shown, 1);

    match.run(10, step);
    EXPECT_TRUE(game::signals::nitrousUpgrade_Script::nitrousHit) << "the ramp sets no end to the nitrous";
    EXPECT_EQ(counts->hidden, 1) << "hidden and shown once per jump";
    EXPECT_EQ(counts->shown, 1);
}

TEST_F(RampTruck, OnlyThePlayersCarJumps) {
    load(0, "PlayerCar1(Clone)");
    match.run(2.1f, step);
    engine::Object& bystander = match.object("bystander");
    // The bystander has the same body and collider as the player's car but neither its tag nor its
    // name, so the contact alone must not start a jump.
    bystander.transform().setPosition(match.object("truck_jump/zone").transform().position());
    match.frames(3, step);
    EXPECT_TRUE(bystander.activeSelf());
    EXPECT_FALSE(jumpModel().activeSelf());
    EXPECT_FALSE(game::signals::nitrousUpgrade_Script::nitrousHit);
}

struct UnnamedCar {
    int selectedCar;
    const char* name;
    float wait;  // before it drives in
};

// RampTruck is already a test fixture, so the parameter comes in through WithParamInterface rather
// than TestWithParam.
class RampTruckUnnamedCar : public RampTruck, public testing::WithParamInterface<UnnamedCar> {};

// A car index outside 0 to 2 names no car, and a car that arrives before the look-up is not known
// yet: the ramp takes the car that drove in, and never hides a car it could not land.
TEST_P(RampTruckUnnamedCar, TheCarThatDroveInJumpsAndLands) {
    load(GetParam().selectedCar, GetParam().name);
    match.run(GetParam().wait, step);
    driveIn(20);
    EXPECT_FALSE(car->activeSelf());
    // Together with driveIn() about 0.7 s, past the 0.6 s for which the car is hidden.
    match.run(0.65f, step);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_NEAR(body->velocity().z, 100, 0.5);
    EXPECT_EQ(counts->hidden, 1);
    EXPECT_EQ(counts->shown, 1);
}

// The first two cases wait beyond the look-up with an index that names no car; the third has a
// valid index but arrives after 0.5 s, before the look-up.
INSTANTIATE_TEST_SUITE_P(Cars, RampTruckUnnamedCar,
                         testing::Values(UnnamedCar{3, "PlayerCar7(Clone)", 2.1f}, UnnamedCar{-1, "PlayerCar1(Clone)", 2.1f},
                                         UnnamedCar{0, "PlayerCar1(Clone)", 0.5f}));

}  // namespace
