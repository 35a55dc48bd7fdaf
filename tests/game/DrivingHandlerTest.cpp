/*
 * Checks what the player earns for close passes and how the bomb mode ends. The near-miss tests
 * let the player car drive by itself, put a halted traffic car beside its path and run the match
 * long enough to pass it; KZ_PlayerHandler then holds the count, combo and score, and the purse is
 * a global signal. The bomb test uses the plain road fixture and empties the charge by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Text.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/player/KZ_PlayerHandler.hpp"
#include "game/player/KZ_Viewport.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/weapons/explosions.hpp"
#include "physics/RigidBody.hpp"
#include "tests/game/RoadCarsFixture.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

using game::KZ_PlayerHandler;

// The rows fit 200 / 3 per combo step, held between 100 and 2000. The pop-up rounds while the
// purse cuts off the fraction, so a combo of 4, worth 266.67, shows 267 but pays 266.
TEST(NearMissValue, GrowsWithTheComboFrom100To2000) {
    const struct {
        int combo;
        long shown;
        int paid;
    } cases[] = {{0, 100, 100}, {1, 100, 100}, {2, 133, 133}, {3, 200, 200}, {4, 267, 266}, {29, 1933, 1933},
                 {30, 2000, 2000}, {45, 2000, 2000}};
    for (const auto& c : cases) {
        const float value = KZ_PlayerHandler::nearMissValue(c.combo);
        EXPECT_EQ(std::lround(value), c.shown) << "combo " << c.combo;
        EXPECT_EQ(static_cast<int>(value), c.paid) << "combo " << c.combo;
    }
}

/// The player car driving itself down scene 1 past cars standing beside its path.
class DrivingHandlerTest : public gametest::RoadCars {
protected:
    void SetUp() override {
        loadRoad(0);
        match.run(6);  // past the countdown, well above the scoring speed
        // Emptied last, so that coins gained on the way here do not count.
        game::signals::coinSystem::currentNo_ofCoins = 0;
    }
    // Hides the fixture's own handler(), which gives the gameplay handler with the mode, not the
    // player's.
    KZ_PlayerHandler& handler() { return match.component<KZ_PlayerHandler>(); }
    engine::Vec3 carPosition() { return match.component<vehicle::VehicleController>().object().transform().position(); }
    /// A traffic car standing `side` units beside the player's path, `ahead` units in front of it.
    void standBeside(float side, float ahead) {
        // Taken once before the frame below, and used again afterwards to put the car back where
        // it was first placed.
        const engine::Vec3 at = carPosition();
        auto& car = traffic(at.x + side, at.z + ahead);
        match.frames(1);
        // Both speeds go to 0, since the car returns to u_speed when its way is clear. It has
        // already driven for a frame, so its velocity and position are reset as well.
        car.driver.maximumSpeed = car.driver.u_speed = 0;
        car.object().getComponent<physics::RigidBody>()->setVelocity({});
        car.object().transform().setPosition({at.x + side, 0.5f, at.z + ahead});
    }
    std::string popUpText() {
        return handler().nearMissText->find("text")->getComponent<engine::Text>()->text;
    }
};

// Three cars passed on the left within 2 s: a combo of three, the pop-ups show 100, 133 and 200 and
// the purse gets as much.
TEST_F(DrivingHandlerTest, NearMissesOnTheLeftPayTheirValueAsTheComboGrows) {
    // A pass at a lower speed would not score, and the checks below would then fail for the wrong
    // reason.
    ASSERT_GT(handler().speed, handler().minimumSpeedForGainScore());
    // Running totals of the purse, not single payments: 100, then 100 + 133, then 233 + 200.
    const float paid[] = {100, 233, 433};
    const char* shown[] = {"+ 100", "+ 133", "+ 200"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "near miss " << i + 1);
        standBeside(-2.5f, 12);
        // Long enough to pass a car 12 units ahead, and short enough that the next near miss comes
        // within the 2 s that keep the combo alive.
        match.run(0.9f);
        EXPECT_EQ(handler().nearMisses, i + 1);
        EXPECT_EQ(popUpText(), shown[i]);
        EXPECT_TRUE(handler().nearMissText->activeSelf());
        EXPECT_TRUE(handler().nearMissText->getComponent<game::KZ_Viewport>()->leftSide);
        EXPECT_EQ(game::signals::coinSystem::currentNo_ofCoins, paid[i]);
    }
    EXPECT_EQ(handler().combo, 3);
    EXPECT_EQ(handler().maxCombo, 3);
    match.run(2.1f);
    EXPECT_EQ(handler().combo, 0) << "2 s without a near miss ends the row";
    EXPECT_FALSE(handler().nearMissText->activeSelf());
}

TEST_F(DrivingHandlerTest, ANearMissOnTheRightShowsOnTheRightAndPaysNothing) {
    standBeside(2.5f, 12);
    match.run(0.9f);
    EXPECT_EQ(handler().nearMisses, 1);
    EXPECT_EQ(popUpText(), "+ 100");
    EXPECT_FALSE(handler().nearMissText->getComponent<game::KZ_Viewport>()->leftSide);
    EXPECT_EQ(game::signals::coinSystem::currentNo_ofCoins, 0);
    // The score grows although the purse stays empty, so the two must not be tied together.
    EXPECT_GT(handler().score, 100) << "the score counts it all the same";
}

TEST_F(DrivingHandlerTest, ACarFurtherAwayThanTheSideRayIsNoNearMiss) {
    // The same distance ahead as in the tests above, so only the wider gap of 3.5 instead of 2.5
    // can make the difference.
    standBeside(-3.5f, 12);
    match.run(0.9f);
    EXPECT_EQ(handler().nearMisses, 0);
}

}  // namespace

namespace {

// In the bomb mode an empty charge stops the car dead with one explosion, not one every frame.
class BombModeTest : public gametest::RoadCars {};

TEST_F(BombModeTest, AnEmptyChargeExplodesOnce) {
    loadRoad(0);
    match.component<game::KZ_GamePlayHandler>().mode = game::Mode::Bomb;
    match.run(4.1f);
    auto& handler = match.component<KZ_PlayerHandler>();
    // Above this speed the charge would not drain, and no explosion would follow.
    ASSERT_LT(handler.speed, KZ_PlayerHandler::bombArmedAbove) << "slow enough to drain the charge";
    std::vector<game::explosions*> before;
    match.engine().findComponents(before, true);
    handler.bombTriggered = true;
    // So little charge is left that it runs out early in the next second. The remaining frames are
    // the real test, as each could set off another explosion.
    handler.bombHealth = 0.05f;
    match.run(1);
    std::vector<game::explosions*> after;
    match.engine().findComponents(after, true);
    // Compared with the count from before, since the scene may already hold some of these
    // components.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(handler.bombExploded);
    // A kinematic body no longer reacts to forces, which is what holds the car in place.
    EXPECT_TRUE(match.component<vehicle::VehicleController>().object().getComponent<physics::RigidBody>()->isKinematic);
}

}  // namespace
