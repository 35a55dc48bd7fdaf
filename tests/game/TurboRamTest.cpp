/*
 * Drives an enemy or traffic car that carries the ram component into contact with the player's car
 * and checks what follows: kill and coin signals, the flight, and the parking afterwards. A test
 * first calls load(), which writes the scene and runs past the two-second search for the body box,
 * then usually arms the ram with nitrous() and moves the player with playerTo(). Results are read
 * from the ram's fields, from static signals shared between game classes, and from the debug lines
 * the match collects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "game/core/coinSystem.hpp"
#include "game/enemies/turboDestroyTrigger.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/PlayerSignals.hpp"
#include "physics/BoxCollider.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::turboDestroyTrigger;
using gametest::MatchWorld;
using testing::Contains;

// A car with the ram on its root and its body box on the child "PaintableBody", as the enemy and
// traffic templates have them, and the player's car a little behind it.
std::string ramScene(bool isEnemy, bool isTraffic) {
    // Both flags are spliced into the ram component's own JSON object, so one scene text serves
    // enemy, traffic and doubly marked cars.
    const std::string flags = std::string(R"json("isEnemy": )json") + (isEnemy ? "true" : "false") +
                              R"json(, "isTraffic": )json" + (isTraffic ? "true" : "false");
    // Extents along z decide the contacts: the body box, 4.5 long at 40, covers 37.75 to 42.25,
    // and the volume, 18 long at 40 + 6.75, covers 37.75 to 55.75. The player's box at 20 covers
    // 17.75 to 22.25 and touches neither.
    return R"json({"objects": [
      {"name": "purse", "components": [{"type": "coinSystem"}]},
      {"name": "car", "tag": "enemy", "position": [1.5, 0.5, 40],
       "components": [{"type": "RigidBody", "useGravity": false}, {"type": "turboDestroyTrigger", )json" + flags + R"json(}],
       "children": [{"name": "PaintableBody", "components": [{"type": "BoxCollider", "size": [2, 1.4, 4.5]}]},
                    {"name": "TriggerVolume", "position": [0, 0, 6.75],
                     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 1.4, 18]}]}]},
      {"name": "PlayerCar1(Clone)", "tag": "Player", "position": [1.5, 0.5, 20],
       "components": [{"type": "RigidBody", "useGravity": false}],
       "children": [{"name": "PaintableBody", "components": [{"type": "BoxCollider", "size": [2, 1.4, 4.5]}]}]}
    ]})json";
}

// ram is null until load() has run, and body() and car() look their objects up in the loaded
// scene, so load() comes before any other helper.
class TurboRam : public testing::Test {
protected:
    void load(bool isEnemy = true, bool isTraffic = false) {
        // The build list maps index 0 to the scene file, so both assets must be written before
        // match.load(0) asks for them.
        match.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Ram", "file": "scenes/r.json"}]})");
        match.world().writeAsset("scenes/r.json", ramScene(isEnemy, isTraffic));
        match.load(0);
        ram = &match.component<turboDestroyTrigger>();
        match.run(2.1f, step);  // the ram finds the body box 2 s after its start
    }
    /// Nitrous on or off, as the pick-up does, and the car's own frame step arming the ram for it.
    void nitrous(bool on) {
        // Arming has three parts: the flag, the component, and the box turned into a trigger so
        // that contact arrives as onTriggerEnter. A lowered flag is enough to prevent a ram even
        // when the other two are set.
        game::signals::nitrousUpgrade_Script::nitrousHit = on;
        ram->setEnabled(on);
        body().setTrigger(on);
    }
    /// Puts the player's car there and runs long enough for a physics step to see it.
    void playerTo(float z) {
        // x and y equal the car's, so z alone decides contact: at 38 the player covers 35.75 to
        // 40.25 and overlaps the body, at 20 it is clear.
        match.object("PlayerCar1(Clone)").transform().setPosition({1.5f, 0.5f, z});
        match.frames(3, step);
    }
    physics::BoxCollider& body() { return *match.object("car/PaintableBody").getComponent<physics::BoxCollider>(); }
    engine::Object& car() { return match.object("car"); }
    // Counts whole-line matches, so a test can tell one event from a repeated one, which Contains
    // cannot.
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(match.debugs().begin(), match.debugs().end(), line));
    }

    // Not const, because the frame-rate tests replace it before load(), which already runs frames
    // with it.
    float step = 1.0f / 60.0f;
    MatchWorld match{std::filesystem::path{}};
    turboDestroyTrigger* ram = nullptr;
};

TEST_F(TurboRam, FindsTheBodyBoxTwoSecondsAfterItsStartExceptInTheMainMenu) {
    load();
    EXPECT_EQ(ram->boxcollider1, &body());

    MatchWorld menu{std::filesystem::path{}};
    menu.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Ram", "file": "scenes/r.json"}]})");
    menu.world().writeAsset("scenes/r.json", ramScene(true, false));
    menu.load(0);
    // Raised after the load and still in time to prevent the binding, so the ram reads it during
    // the run and not while the scene loads.
    game::signals::carConfigs::isManu = true;
    menu.run(2.1f, step);
    EXPECT_EQ(menu.component<turboDestroyTrigger>().boxcollider1, nullptr);
}

TEST_F(TurboRam, WithoutNitrousTouchingACarDoesNothing) {
    load();
    nitrous(false);
    playerTo(38);
    EXPECT_FALSE(game::signals::enemyCar_helth::enemyDestroyed);
    EXPECT_FALSE(game::signals::carConfigs::isTurboHit);
    EXPECT_FALSE(ram->destroyCar);
    EXPECT_TRUE(car().activeSelf());

    // Armed but with the nitrous flag already down (the car's frame step has not run yet): still nothing.
    ram->setEnabled(true);
    body().setTrigger(true);
    // Backing off to 20 ends the contact of the first half, so the move to 38 is a fresh entry
    // into the trigger.
    playerTo(20);
    playerTo(38);
    EXPECT_FALSE(ram->destroyCar);
    EXPECT_FALSE(game::signals::enemyCar_helth::enemyDestroyed);
}

TEST_F(TurboRam, OnlyTheBodyIsRammedNotTheSensingVolumeAhead) {
    load();
    nitrous(true);
    // The player now covers 49.75 to 54.25, which is 7.5 units past the nose at 42.25 but within
    // the volume's end at 55.75.
    playerTo(52);  // inside the volume, a car length clear of the body's nose
    EXPECT_FALSE(ram->destroyCar);
    EXPECT_FALSE(game::signals::enemyCar_helth::enemyDestroyed);
    // At 43 the player's box begins at 40.75 and overlaps the front 1.5 units of the body. The
    // earlier entry into the volume must not have used up the ram.
    playerTo(43);
    EXPECT_TRUE(ram->destroyCar) << "touching the body, still inside the volume";
    EXPECT_TRUE(game::signals::enemyCar_helth::enemyDestroyed);
}

TEST_F(TurboRam, ACarInItsFlightIsNotRammedAgain) {
    load();
    nitrous(true);
    playerTo(38);
    ASSERT_TRUE(ram->destroyCar);
    // Lowered by hand so that a second kill would show; left up, the flag would read true either
    // way.
    game::signals::enemyCar_helth::enemyDestroyed = false;  // the referee has counted the kill
    auto& player = *match.object("PlayerCar1(Clone)/PaintableBody").getComponent<physics::BoxCollider>();
    match.object("PlayerCar1(Clone)").transform().setPosition(car().transform().position());
    // Called directly because the body box is disabled during the flight, so physics would report
    // no contact with it.
    ram->onTriggerEnter(player);  // touching it again on its way up
    EXPECT_FALSE(game::signals::enemyCar_helth::enemyDestroyed) << "one ram, one kill";
    EXPECT_EQ(logged("enemy destroyed here"), 1);
}

TEST_F(TurboRam, RammingAnEnemyCountsAKillWithTheRamSoundAndAsksForNoCoins) {
    load();
    nitrous(true);
    playerTo(38);
    EXPECT_TRUE(ram->destroyCar);
    EXPECT_TRUE(game::signals::enemyCar_helth::enemyDestroyed);
    EXPECT_TRUE(game::signals::carConfigs::isTurboHit);
    EXPECT_FALSE(game::turboDestroyTrigger::trafficCarDestroyed);
    EXPECT_FALSE(game::signals::upgradeSpawner::showCoins) << "no coins at the spot";
    EXPECT_EQ(game::coinSystem::currentNo_ofCoins, 0) << "and none paid";
    EXPECT_THAT(match.debugs(), Contains("enemy destroyed here"));
}

struct RamKind {
    bool isEnemy;
    bool isTraffic;
};

class TurboRamKinds : public TurboRam, public testing::WithParamInterface<RamKind> {};

// Payment takes two steps: the ram raises trafficCarDestroyed, then the purse's coinSystem adds 50
// and lowers it again. The three frames of playerTo() cover both, which is why the flag is already
// down when checked.
TEST_P(TurboRamKinds, ATrafficCarPaysFiftyCoinsAndACarMarkedBothCountsAsBoth) {
    load(GetParam().isEnemy, GetParam().isTraffic);
    const int coins = game::coinSystem::currentNo_ofCoins;
    nitrous(true);
    playerTo(38);
    EXPECT_TRUE(ram->destroyCar);
    EXPECT_TRUE(game::signals::carConfigs::isTurboHit);
    EXPECT_EQ(game::signals::enemyCar_helth::enemyDestroyed, GetParam().isEnemy);
    EXPECT_EQ(game::coinSystem::currentNo_ofCoins, coins + 50) << "paid by the purse in the frame after the ram";
    EXPECT_FALSE(game::turboDestroyTrigger::trafficCarDestroyed) << "consumed";
}

INSTANTIATE_TEST_SUITE_P(Cars, TurboRamKinds, testing::Values(RamKind{false, true}, RamKind{true, true}),
                         [](const testing::TestParamInfo<RamKind>& info) {
                             return std::string(info.param.isEnemy ? "Enemy" : "") + "Traffic";
                         });

TEST_F(TurboRam, TheRammedCarFliesUpForwardAndSpinningAndIsParkedAtTheOrigin) {
    load();
    nitrous(true);
    playerTo(38);
    ASSERT_TRUE(ram->destroyCar);
    const engine::Vec3 start = car().transform().position();
    const engine::Quat turn = car().transform().rotation();
    EXPECT_FALSE(body().enabled()) << "the body box is off during the flight";
    // At 60 frames a second, one frame moves the car 2 units forward, lifts it 5 x 5/60 = about
    // 0.42 and turns it 200/60 = about 3.33 degrees. Lift and turn scale with the frame time, the
    // forward part does not.
    match.frames(1, step);
    const engine::Vec3 next = car().transform().position();
    EXPECT_NEAR(next.z - start.z, 2, 0.05) << "2 units a frame, whatever the frame time";
    EXPECT_NEAR(next.y - start.y, 5 * (5 * step), 0.01) << "a lerp towards 5 higher at 5 x frame time";
    EXPECT_NEAR(next.x, start.x, 0.01);
    const engine::Quat turned = car().transform().rotation();
    EXPECT_NEAR(engine::angleBetween(turn, turned), 200 * step, 0.05) << "200 degrees a second";
    // A turn about x leaves the right vector in place; the same 3.33 degrees about y or z would
    // lower its x to about 0.998 and fail.
    EXPECT_NEAR((turned * engine::Vec3::right()).x, 1, 1e-4) << "about its own x axis";

    match.run(0.3f, step);
    EXPECT_FALSE(car().activeSelf());
    EXPECT_EQ(car().transform().position(), (engine::Vec3{0, 0.8f, 0}));
    EXPECT_FALSE(ram->destroyCar);
    EXPECT_TRUE(body().enabled());
    EXPECT_EQ(logged("reset values"), 1);
}

TEST_F(TurboRam, ACarBroughtBackRightAfterItsRamIsNotPulledBackToTheOrigin) {
    load();
    nitrous(true);
    playerTo(38);
    match.run(0.32f, step);
    ASSERT_FALSE(car().activeSelf());
    // The spawner (or the traffic pool) puts it back on the road at once.
    car().transform().setPosition({0, 0.5f, 300});
    car().setActive(true);
    ram->setEnabled(true);
    // Half a second outlasts the 0.3 s flight, so a reset still pending from the first ram would
    // show as a second log line and a car at the origin.
    match.run(0.5f, step);
    EXPECT_TRUE(car().activeSelf());
    EXPECT_GT(car().transform().position().z, 250);
    EXPECT_EQ(logged("reset values"), 1);
}

class TurboRamFrameRates : public TurboRam, public testing::WithParamInterface<int> {};

TEST_P(TurboRamFrameRates, TheFlightCoversTwoUnitsPerFrameForItsTenthsOfASecond) {
    step = 1.0f / static_cast<float>(GetParam());
    load();
    nitrous(true);
    const float before = car().transform().position().z;
    match.object("PlayerCar1(Clone)").transform().setPosition({1.5f, 0.5f, 38});
    float last = before;
    for (int frame = 0; frame < 200 && car().activeSelf(); ++frame) {
        // Parking moves the car to the origin, so the position is saved before each frame and last
        // ends as the final one in flight. The cap of 200 frames ends the loop if the car never
        // parks.
        last = car().transform().position().z;
        match.frames(1, step);
    }
    // 2 units x 0.3 s x 60 frames = 36, and 18 at 30 frames; the tolerance of 2.5 allows for one
    // frame more or less.
    const float expected = 2.0f * 0.3f * static_cast<float>(GetParam());
    EXPECT_NEAR(last - before, expected, 2.5f) << "about 18 units at 30 frames per second, 36 at 60";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, TurboRamFrameRates, testing::Values(30, 60));

TEST_F(TurboRam, TheUnboundColliderSwitchesTurnTheBodyOffAndOnAndParkTheCar) {
    load();
    ram->disableColliders();
    EXPECT_FALSE(body().enabled());
    EXPECT_TRUE(car().activeSelf());
    // Not a plain reversal of disableColliders(): besides turning the box on it deactivates the
    // car, which the other call leaves active.
    ram->enableColliders();
    EXPECT_TRUE(body().enabled());
    EXPECT_FALSE(car().activeSelf());
    EXPECT_THAT(match.debugs(), Contains("enable collider"));
}

}  // namespace
