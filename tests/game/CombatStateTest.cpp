/*
 * Checks the player car's state in a fight: health, shield, nitrous flames, ammunition dialogues,
 * repeated contacts, the monster kill boost and the held gas pedal. The tests stand in for the
 * rest of the game by raising global signals or setting fields, then step the match so that
 * carConfigs can react, and read the result from it, from the canvas or from the rigid body. Most
 * signals are flags and not counters, so hits that should count separately need a frame each.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/coinSystem.hpp"
#include "game/player/carConfigs.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/WeaponSignals.hpp"
#include "game/weapons/bulletManager.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "tests/game/RoadCarsFixture.hpp"
#include "vehicle/GasPedal.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

using game::bulletManager;
using game::carConfigs;
using game::coinSystem;

/// The player car of gameplay scene 1, past its countdown, on a road without traffic.
class CombatStateTest : public gametest::RoadCars {
protected:
    // These signals are globals that outlive a test, so a shield or a hit left from the previous
    // one is cleared before time starts to run. The 4.2 s then take the match past its countdown.
    void SetUp() override {
        loadRoad(0);
        game::signals::scoreManager::isPlayerHealthEnded = false;
        game::signals::shieldUpgrade_Script::useShield = false;
        game::signals::bullets2::isBullethit_player = false;
        match.run(4.2f);
        // The match must not end on its own while a test looks at health.
        game::signals::scoreManager::totalEnemyKillto_win = 100;
    }
    carConfigs& car() { return match.component<carConfigs>(); }
    engine::Object& shown(const std::string& path) { return match.object("KZ_GameplayCanvas/" + path); }
    /// Hits applied in one frame each, as the physics or an enemy bullet would raise them.
    void take(int trafficHits, int bulletHits) {
        // One frame per hit, because the flag can hold only one: raised twice before a frame, it
        // would still cost one hit.
        for (int i = 0; i < trafficHits; ++i) {
            car().hitWithTraffic = true;
            match.frames(1);
        }
        for (int i = 0; i < bulletHits; ++i) {
            game::signals::bullets2::isBullethit_player = true;
            match.frames(1);
        }
    }
    // Sets the coins first, so that the frame which finds the ammunition spent already decides on
    // the right amount.
    void runOutOfAmmo(int coins) {
        coinSystem::currentNo_ofCoins = coins;
        bulletManager::ammoLeftValue = 0.9999992f;
        match.frames(1);
    }
};

// The rows follow from a full health of 5, with 0.5 lost per traffic hit and 0.3 per bullet: six
// of each leave 5 - 3 - 1.8 = 0.2, and a seventh bullet gives -0.1. Health is not clamped at zero,
// and exactly 0 already counts as ended.
TEST_F(CombatStateTest, HealthRunsOutAfterTenTrafficHitsOrSeventeenBulletHits) {
    const struct {
        int traffic, bullets;
        bool ended;
        float left;
    } cases[] = {
        {10, 0, true, 0.0f}, {9, 0, false, 0.5f}, {0, 16, false, 0.2f}, {0, 17, true, -0.1f},
        {6, 6, false, 0.2f}, {6, 7, true, -0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.traffic << " traffic hits, " << c.bullets << " bullet hits");
        // All rows share one running match, so health and the ended flag are put back before each.
        car().xScale = carConfigs::fullHealth;
        game::signals::scoreManager::isPlayerHealthEnded = false;
        take(c.traffic, c.bullets);
        EXPECT_NEAR(car().xScale, c.left, 1e-5f);
        EXPECT_EQ(game::signals::scoreManager::isPlayerHealthEnded, c.ended);
        // The bar's x scale is the health value itself, below zero as well.
        EXPECT_NEAR(shown("gameplay items/side pannel/player health").transform().localScale().x, c.left, 1e-5f);
    }
}

// The two kinds of hit have separate flags, so neither hides the other: 0.5 + 0.3 = 0.8 is lost in
// a single frame.
TEST_F(CombatStateTest, ATrafficHitAndABulletHitInOneFrameCostBoth) {
    car().hitWithTraffic = true;
    game::signals::bullets2::isBullethit_player = true;
    match.frames(1);
    EXPECT_NEAR(car().xScale, carConfigs::fullHealth - 0.8f, 1e-5f);
}

TEST_F(CombatStateTest, HitsUnderTheShieldWaitAndOneOfEachLandsWhenItEnds) {
    game::signals::shieldUpgrade_Script::useShield = true;
    match.frames(1);
    EXPECT_TRUE(car().shieldEffect_onCar->activeSelf());
    // Six hits, but the two flags can keep only one of each kind. When the shield ends the car
    // therefore loses 0.8 and not 3 * 0.8 = 2.4.
    take(3, 3);
    EXPECT_FLOAT_EQ(car().xScale, carConfigs::fullHealth) << "no health lost under the shield";
    EXPECT_TRUE(car().hitWithTraffic) << "the hit waits";
    // The shield has already been up for seven frames, so it runs out shortly before this run ends
    // and leaves frames for the waiting hits to land.
    match.run(car().shieldTime);
    EXPECT_FALSE(game::signals::shieldUpgrade_Script::useShield) << "the shield ends after the car's shield time";
    EXPECT_FALSE(car().shieldEffect_onCar->activeSelf());
    EXPECT_NEAR(car().xScale, carConfigs::fullHealth - 0.8f, 1e-5f);
}

// The flames stay while the boost lasts, however long, and go with it; they come back with the next.
TEST_F(CombatStateTest, TheNitrousEffectLastsAsLongAsTheBoost) {
    // A reference to the global signal, so the assignments below switch the boost itself.
    bool& boosting = game::signals::nitrousUpgrade_Script::nitrousHit;
    engine::Object& flames = *car().nitrousEffect;
    // The long boost would expose flames that go out on a timer of their own, and being second it
    // also shows that they can be lit again.
    for (const float boost : {0.5f, 20.0f}) {
        SCOPED_TRACE(testing::Message() << "a boost of " << boost << " s");
        boosting = true;
        match.run(boost);
        EXPECT_TRUE(flames.activeSelf());
        boosting = false;
        match.frames(1);
        EXPECT_FALSE(flames.activeSelf());
    }
}

// Out of ammunition, the coins decide: above 500 the refill offer, below it the warning, at 500
// neither; the offer appears as soon as the coins pass 500.
TEST_F(CombatStateTest, RunningOutOfAmmunitionOffersARefillOnlyAbove500Coins) {
    const struct {
        int coins;
        bool offer, warning;
    } cases[] = {{501, true, false}, {499, false, true}, {500, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        game::signals::ammoUpgrade_Script::gotTheAmmo = true;  // a refill resets what the last case left
        match.frames(1);
        runOutOfAmmo(c.coins);
        EXPECT_TRUE(carConfigs::ammoEnded);
        EXPECT_EQ(shown("ammo upgrade dialogue").activeSelf(), c.offer);
        EXPECT_EQ(shown("ammo ended warning").activeSelf(), c.warning);
        match.run(5.1f);
        EXPECT_FALSE(shown("ammo ended warning").activeSelf()) << "the warning shows for 5 s";
    }
    // The last row left the ammunition spent, 500 coins and neither message on screen, so the
    // coins are all that changes here.
    coinSystem::currentNo_ofCoins = 600;  // a coin more, from 500
    match.frames(1);
    EXPECT_TRUE(shown("ammo upgrade dialogue").activeSelf());
    game::signals::ammoUpgrade_Script::gotTheAmmo = true;
    match.frames(1);
    EXPECT_FALSE(carConfigs::ammoEnded);
    EXPECT_FLOAT_EQ(bulletManager::ammoLeftValue, bulletManager::fullAmmo);
    EXPECT_FALSE(shown("ammo upgrade dialogue").activeSelf());
}

// A traffic car that touched the player car gives up its tag for 4 s, so that its further contacts
// in that time do not count; each car hit gets its tag back 4 s after its own hit.
TEST_F(CombatStateTest, ATrafficCarsContactsCountOncePer4Seconds) {
    // Both cars stand far ahead, so no real collision interferes; the contacts are raised by hand.
    auto& first = traffic(lane[0], 200);
    auto& second = traffic(lane[3], 200);
    auto contact = [&](game::KZ_TrafficCar& other) {
        engine::Collision collision;
        // Only the collider is filled in, and it belongs to a child of the car. The tag has to
        // change on that child as well as on the car, as the checks below show.
        collision.collider = other.object().find("PaintableBody")->getComponent<physics::BoxCollider>();
        car().onCollisionEnter(collision);
        match.frames(1);
    };
    contact(first);
    // One traffic hit from full health: 5 - 0.5.
    EXPECT_NEAR(car().xScale, 4.5f, 1e-5f);
    EXPECT_EQ(first.object().tag(), "temp");
    EXPECT_EQ(first.object().find("PaintableBody")->tag(), "temp");
    match.run(1);
    contact(first);
    contact(second);
    EXPECT_NEAR(car().xScale, 4.0f, 1e-5f) << "the first car's second contact did not count";
    // The first car was hit about 4.1 s ago and the second about 3.1 s ago, so one timer shared by
    // both would fail one of the next two checks.
    match.run(3.1f);
    EXPECT_EQ(first.object().tag(), "traffic cars") << "4 s after its hit";
    EXPECT_EQ(second.object().tag(), "temp") << "3 s after its hit";
    match.run(1);
    EXPECT_EQ(second.object().tag(), "traffic cars");
    contact(first);
    EXPECT_NEAR(car().xScale, 3.5f, 1e-5f) << "with its tag back the first car counts again";
}

TEST_F(CombatStateTest, TheMonsterKillBoostsOnceAndStraightensTheCar) {
    physics::RigidBody& body = *vehicle::VehicleController::lastCreatedBody;
    // lastCreatedBody is whichever vehicle body was made last, so make sure that it is the
    // player's before pushing it.
    ASSERT_EQ(&body.object(), &car().object());
    // Sideways and upward motion that the boost has to remove, and a forward speed that it has to
    // add to.
    body.setVelocity({3, 2, 20});
    game::signals::monstorKillUpgrade_Script::isMonstorkill = true;
    // A frame exactly one physics step long, so that one step's worth of gas is all that comes on
    // top of the boost.
    match.frames(1, physicsStep);
    game::signals::monstorKillUpgrade_Script::isMonstorkill = true;  // the purse's reset may have run
    EXPECT_FLOAT_EQ(body.velocity().x, 0);
    EXPECT_FLOAT_EQ(body.velocity().y, 0);
    EXPECT_NEAR(body.velocity().z, 90, 0.5f) << "70 on the 20 it had, and one step of gas";
    // The signal is still up in this second frame. Another boost would bring the speed to about
    // 160, well over the limit checked next.
    match.frames(1, physicsStep);
    EXPECT_LT(body.velocity().z, 100) << "one monster kill, one boost";
    game::signals::monstorKillUpgrade_Script::isMonstorkill = false;
    // With the signal down, a little over a second is enough for the boost to become available
    // again.
    match.run(1.1f);
    EXPECT_TRUE(car().currentVelocity_cond) << "the next monster kill may boost again";
}

TEST_F(CombatStateTest, TheGasIsHeldForGoodAndNothingOnScreenCanLetItGo) {
    engine::Object& gas = shown("Gas");
    EXPECT_TRUE(gas.getComponent<vehicle::GasPedal>()->pressed);
    EXPECT_FALSE(gas.getComponent<engine::Image>()->enabled());
    // Clicks the button directly although its image is hidden, as the object itself is still there
    // to be touched.
    gas.getComponent<engine::Button>()->click();
    EXPECT_TRUE(gas.getComponent<vehicle::GasPedal>()->pressed) << "a touch where the pedal was";
    match.run(2);
    EXPECT_GT(match.component<vehicle::VehicleController>().speedKmh(), 60) << "the car drove off by itself";
}

}  // namespace
