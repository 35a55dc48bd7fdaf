#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Resources.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/player/carConfigs.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/weapons/bulletManager.hpp"
#include "game/weapons/bullets.hpp"
#include "game/weapons/mesile_rocket_script.hpp"
#include "physics/BoxCollider.hpp"
#include "tests/game/RoadCarsFixture.hpp"

namespace {

using game::bulletManager;
using game::carConfigs;

/// The armoury of gameplay scene 1 and its player car, past the countdown, on a road without traffic.
class WeaponsTest : public gametest::RoadCars {
protected:
    void start(int carIndex = 0) {
        loadRoad(carIndex);
        match.run(4.2f);
    }
    bulletManager& armoury() { return match.component<bulletManager>(); }
    int activeIn(const bulletManager::Pool& pool) const {
        int active = 0;
        for (const auto& object : pool) active += object && object->activeSelf() ? 1 : 0;
        return active;
    }
    /// Frames until the gun stops for want of ammunition, counting the volleys and the bullets sent.
    void fireUntilEmpty(int& volleys, int& bulletsSent) {
        volleys = bulletsSent = 0;
        bulletManager& gun = armoury();
        std::vector<bool> before(gun.bulletsList.size(), false);
        gun.fireBullet();
        for (int frame = 0; frame < 60 * 60 && (!carConfigs::ammoEnded || !gun._canFire); ++frame) {
            const float ammo = bulletManager::ammoLeftValue;
            match.frames(1);
            if (bulletManager::ammoLeftValue != ammo) ++volleys;
            for (std::size_t i = 0; i < before.size(); ++i) {
                const bool now = gun.bulletsList[i]->activeSelf();
                if (now && !before[i]) ++bulletsSent;
                before[i] = now;
            }
        }
        match.run(0.5f);
    }
    engine::Object& muzzle(int n) {
        return *match.engine().findWithTag("Player")->find("bullets instantiate position " + std::to_string(n));
    }
};

// From a full magazine the gun fires 80 volleys, whatever its pattern; a car index outside the four
// cars places nothing but still spends the ammunition.
TEST_F(WeaponsTest, AFullMagazineIsEightyVolleysWhateverThePattern) {
    const struct {
        int carIndex, bulletsPerVolley;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    start();
    auto& handler = match.component<game::KZ_GamePlayHandler>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "car index " << c.carIndex);
        handler.selectedCarIndex = c.carIndex;
        bulletManager::ammoLeftValue = bulletManager::fullAmmo;
        carConfigs::ammoEnded = false;
        match.component<carConfigs>().condition1 = true;
        match.component<carConfigs>().fireInterval = 0.15f;  // no bullet freed and fired again in one frame
        int volleys = 0, sent = 0;
        fireUntilEmpty(volleys, sent);
        armoury().stopBullets();
        EXPECT_EQ(volleys, 80);
        EXPECT_EQ(sent, 80 * c.bulletsPerVolley);
        EXPECT_FLOAT_EQ(bulletManager::ammoLeftValue, 0.9999992f);
        EXPECT_TRUE(carConfigs::ammoEnded);
        match.run(2.1f);  // every bullet back in the pool before the next case
    }
}

TEST_F(WeaponsTest, ATapShorterThanTheIntervalStillFiresOneVolleyAnIntervalLater) {
    start();
    const float interval = match.component<carConfigs>().fireInterval;
    armoury().fireBullet();
    match.frames(1);
    armoury().stopBullets();
    match.run(interval - 0.05f);
    EXPECT_EQ(activeIn(armoury().bulletsList), 0);
    match.run(0.1f);
    EXPECT_EQ(activeIn(armoury().bulletsList), 1);
    match.run(1);
    EXPECT_EQ(activeIn(armoury().bulletsList), 1) << "one volley only";
}

// The fastest gun of all the cars, three bullets a volley, held down with frames much shorter than
// its interval: a free bullet for every bullet of every volley, however long it fires.
TEST_F(WeaponsTest, ThePoolOutlastsTheFastestGunWithTheLongestBulletLife) {
    float fastest = 1e9f;
    for (const char* id : {"PlayerCar1", "PlayerCar3", "PlayerCar5", "PlayerCar7", "BombCar"}) {
        auto* combat = match.engine().resources().getTemplate(id).getComponent<carConfigs>();
        ASSERT_NE(combat, nullptr) << id;
        fastest = std::min(fastest, combat->fireInterval);
    }
    start(3);
    match.component<carConfigs>().fireInterval = fastest;
    armoury().fireBullet();
    int fewestFree = 1000;
    for (int frame = 0; frame < 6 * 240; ++frame) {
        bulletManager::ammoLeftValue = bulletManager::fullAmmo;  // never empty
        match.frames(1, 1.0f / 240.0f);
        fewestFree = std::min(fewestFree, static_cast<int>(armoury().bulletsList.size()) - activeIn(armoury().bulletsList));
    }
    EXPECT_GE(fewestFree, 3) << "a volley of three always found three free bullets";
}

// A three-bullet volley whose first free bullet is the pool's last places that one and does not
// reach past the end; the gun keeps firing.
TEST_F(WeaponsTest, AVolleyAtTheEndOfThePoolPlacesWhatIsLeftAndFiresOn) {
    start(3);
    bulletManager& gun = armoury();
    for (std::size_t i = 0; i + 1 < gun.bulletsList.size(); ++i) gun.bulletsList[i]->setActive(true);
    gun.enableBullets();
    EXPECT_TRUE(gun.bulletsList.back()->activeSelf());
    EXPECT_TRUE(gun._canFire);
    EXPECT_FLOAT_EQ(gun.bulletsList.back()->transform().position().x, muzzle(1).transform().position().x);
    match.run(2.1f);
    gun.enableBullets();
    EXPECT_EQ(activeIn(gun.bulletsList), 3) << "the next volley from the start of the pool";
}

// Within 3 s of the scene's load the armoury has not looked for the muzzles yet; a volley then looks
// for them itself.
TEST_F(WeaponsTest, AVolleyBeforeTheMuzzlesAreLookedForFiresFromThem) {
    loadRoad(0);
    bulletManager& gun = armoury();
    EXPECT_FALSE(gun.bulletInstantiatePosition1);
    gun.enableBullets();
    ASSERT_EQ(activeIn(gun.bulletsList), 1);
    EXPECT_EQ(gun.bulletInstantiatePosition1.get(), &muzzle(1));
    EXPECT_TRUE(gun.muzzleflash->activeSelf());
}

TEST_F(WeaponsTest, ABulletFliesAtItsSpeedPlusTheCarsAsItWasWhenFired) {
    start();
    bulletManager& gun = armoury();
    for (const float carSpeed : {30.0f, -10.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "car at " << carSpeed);
        engine::Object& bullet = *gun.bulletsList[0];
        bullet.setActive(false);
        carConfigs::current_velocity = carSpeed;
        bullet.setActive(true);
        const float from = bullet.transform().position().z;
        carConfigs::current_velocity = 99;  // later changes do not reach a bullet in flight
        match.frames(1, 0.01f);
        EXPECT_NEAR(bullet.transform().position().z - from, (300 + carSpeed) * 0.01f, 1e-3f);
    }
}

// A player bullet that meets a traffic car shows its impact and flies on beside the player car; the
// armoury lights every free hit effect at it, and nothing for a second hit while they show.
TEST_F(WeaponsTest, ABulletOnATrafficCarShowsItsImpactAndTheFreeHitEffects) {
    start();
    auto& car = traffic(lane[1], 150);
    bulletManager& gun = armoury();
    engine::Object& shot = *gun.bulletsList[0];
    carConfigs::current_velocity = 20;
    shot.setActive(true);
    auto& bullet = *shot.getComponent<game::bullets>();
    auto& body = *car.object().find("PaintableBody")->getComponent<physics::BoxCollider>();
    bullet.onTriggerEnter(body);
    EXPECT_EQ(bullet.bulletSpeed, 0);
    EXPECT_FALSE(bullet.bullet->activeSelf());
    EXPECT_TRUE(bullet.effect->activeSelf());
    EXPECT_TRUE(game::bullets::isBulletHit);
    const float from = shot.transform().position().z;
    match.frames(1, 0.01f);
    EXPECT_NEAR(shot.transform().position().z - from, 0.2f, 1e-3f) << "at the car's speed";
    EXPECT_FALSE(game::bullets::isBulletHit);
    EXPECT_EQ(activeIn(gun.bulletHit_effectList), static_cast<int>(gun.bulletHit_effectList.size()));
    for (const auto& effect : gun.bulletHit_effectList)
        EXPECT_NEAR(effect->transform().position().z, shot.transform().position().z - 0.2f, 1e-3f);
    game::bullets::CurrentBullet_transform = shot;
    game::bullets::isBulletHit = true;
    match.frames(1);
    EXPECT_EQ(activeIn(gun.bulletHit_effectList), static_cast<int>(gun.bulletHit_effectList.size()));
    match.run(0.3f);
    EXPECT_EQ(activeIn(gun.bulletHit_effectList), 0) << "0.3 s after the first hit; the second lit none";
    EXPECT_TRUE(shot.activeSelf());
    match.run(1.8f);
    EXPECT_FALSE(shot.activeSelf()) << "2 s after it was fired";
}

// A missile stops for a traffic or an enemy car only.
TEST_F(WeaponsTest, AMissileActsOnlyOnTrafficAndEnemyCars) {
    start();
    const struct {
        const char* tag;
        bool stops;
    } cases[] = {{"traffic cars", true}, {"enemy", true}, {"Player", false}, {"bullets", false},
                 {"temp", false}, {"Untagged", false}};
    engine::Object& target = match.engine().createObject("target");
    auto& box = target.addComponent<physics::BoxCollider>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        target.setTag(c.tag);
        engine::Object& missile = *armoury().mesiles_list[0];
        missile.setActive(true);
        missile.getComponent<game::mesile_rocket_script>()->onTriggerEnter(box);
        EXPECT_EQ(!missile.activeSelf(), c.stops);
        missile.setActive(false);
    }
}

// A missile pick-up shows the button with three charges; three launches, each needing its own press,
// hide it again.
TEST_F(WeaponsTest, AMissilePickUpGivesThreeLaunches) {
    start();
    bulletManager& gun = armoury();
    engine::Object& button = match.object("KZ_GameplayCanvas/missile button");
    auto& count = *match.object("KZ_GameplayCanvas/missile button/count").getComponent<engine::Text>();
    EXPECT_FALSE(button.activeSelf()) << "hidden until a charge";
    game::signals::mesileUpgrade_Script::ismesile = true;
    match.frames(1);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(count.text, "3");
    const auto press = [&] {
        gun.enableMesile();
        match.run(0.2f);
        gun.disableMesile();
        match.run(1.0f);
    };
    press();
    EXPECT_EQ(activeIn(gun.mesiles_list), 1);
    EXPECT_EQ(count.text, "2");
    gun.enableMesile();
    match.run(2.5f);
    EXPECT_EQ(gun.mesileLeft, 1) << "holding the button launches once";
    gun.disableMesile();
    press();
    EXPECT_EQ(gun.mesileLeft, 0);
    EXPECT_FALSE(button.activeSelf()) << "no button, no fourth launch";
    EXPECT_FLOAT_EQ(gun.mesiles_list[0]->transform().position().x, muzzle(2).transform().position().x);
}

TEST_F(WeaponsTest, AnExplosionWaitsForAFreeOneAndARequestWithoutAPlaceIsDropped) {
    start();
    bulletManager& gun = armoury();
    for (const auto& explosion : gun.explosion1_list) explosion->setActive(true);
    engine::Object& spot = match.engine().createObject("wreck");
    spot.transform().setPosition({1, 2, 300});
    bulletManager::currentExplosionPosition = spot;
    bulletManager::activateExplosion = true;
    match.frames(1);
    EXPECT_TRUE(bulletManager::activateExplosion) << "every explosion busy: the request waits";
    gun.explosion1_list[2]->setActive(false);
    match.frames(1);
    EXPECT_FALSE(bulletManager::activateExplosion);
    EXPECT_EQ(gun.explosion1_list[2]->transform().position().z, 300);
    gun.explosion1_list[0]->setActive(false);
    bulletManager::currentExplosionPosition = nullptr;
    bulletManager::activateExplosion = true;
    match.frames(1);
    EXPECT_FALSE(bulletManager::activateExplosion);
    EXPECT_FALSE(gun.explosion1_list[0]->activeSelf()) << "nowhere to show it";
}

}  // namespace

namespace {

/// How long each one-shot effect shows, and whether switching it off early drops its timer.
struct OneShot {
    const char* name;
    std::function<engine::Object&(gametest::MatchWorld&, bulletManager&)> effect;
    float seconds;
    bool cancels;
};

void PrintTo(const OneShot& oneShot, std::ostream* out) { *out << oneShot.name; }

class OneShotEffectTest : public WeaponsTest, public testing::WithParamInterface<OneShot> {};

engine::Object& carPart(gametest::MatchWorld& match, const std::string& name) {
    return *match.engine().findWithTag("Player")->find(name);
}

engine::Object& madeFrom(gametest::MatchWorld& match, const std::string& templateId) {
    engine::Object& made = match.engine().instantiate(match.engine().resources().getTemplate(templateId));
    made.setActive(false);
    return made;
}

}  // namespace

TEST_P(OneShotEffectTest, SwitchesItselfOffAndAnEarlyStopDropsItsTimerWhereItSays) {
    start();
    const OneShot& c = GetParam();
    engine::Object& effect = c.effect(match, armoury());
    effect.setActive(true);
    match.run(c.seconds - 0.05f);
    EXPECT_TRUE(effect.activeSelf());
    effect.setActive(true);  // already showing: its timer stands
    match.run(0.1f);
    EXPECT_FALSE(effect.activeSelf()) << "after " << c.seconds << " s";

    // Shown, switched off early by someone else, shown again a moment later.
    effect.setActive(true);
    match.run(c.seconds * 0.5f);
    effect.setActive(false);
    match.run(c.seconds * 0.25f);
    effect.setActive(true);
    match.run(c.seconds * 0.5f);
    EXPECT_EQ(effect.activeSelf(), c.cancels) << (c.cancels ? "the first timer was dropped" : "the first timer cut it short");
}

INSTANTIATE_TEST_SUITE_P(
    Effects, OneShotEffectTest,
    testing::Values(
        OneShot{"muzzle", [](gametest::MatchWorld& m, bulletManager&) -> engine::Object& { return carPart(m, "muzzle"); }, 0.15f, false},
        OneShot{"hitEffect", [](gametest::MatchWorld&, bulletManager& b) -> engine::Object& { return *b.bulletHit_effectList[0]; }, 0.3f, true},
        OneShot{"explosion", [](gametest::MatchWorld&, bulletManager& b) -> engine::Object& { return *b.explosion1_list[0]; }, 2.0f, true},
        OneShot{"carHit", [](gametest::MatchWorld& m, bulletManager&) -> engine::Object& { return madeFrom(m, "CarHitEffect"); }, 1.0f, true},
        OneShot{"pickup", [](gametest::MatchWorld& m, bulletManager&) -> engine::Object& { return carPart(m, "pickup effect"); }, 0.3f, true},
        OneShot{"turboHit", [](gametest::MatchWorld& m, bulletManager&) -> engine::Object& { return carPart(m, "turbo hit sound"); }, 0.5f, true},
        OneShot{"playerBullet", [](gametest::MatchWorld&, bulletManager& b) -> engine::Object& { return *b.bulletsList[0]; }, 2.0f, true},
        OneShot{"enemyBullet", [](gametest::MatchWorld& m, bulletManager&) -> engine::Object& { return madeFrom(m, "EnemyBullet"); }, 1.0f, true},
        OneShot{"missile", [](gametest::MatchWorld&, bulletManager& b) -> engine::Object& { return *b.mesiles_list[0]; }, 4.0f, true}),
    [](const testing::TestParamInfo<OneShot>& info) { return std::string(info.param.name); });
