/*
 * Checks the pick-ups of a match: when and where the spawner places them, what collecting one
 * changes, and how the notices, the refill offer and the timer bars respond. The tests share one
 * JSON scene from pickupScene(); prepare() writes it and makes the engine, and load() opens it and
 * runs the frame in which the spawner starts. The components signal each other through static
 * fields, so tests raise or read those fields and advance simulated time in steps of 1/60 s. A
 * field that must hold its value at the load has to be set between prepare() and load(), because
 * making the engine resets it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/pickups/ammoUpgrade_dialogue.hpp"
#include "game/pickups/pickupAnnouncer.hpp"
#include "game/pickups/radBar_shield.hpp"
#include "game/pickups/radBar_turbo.hpp"
#include "game/pickups/upgradeSpawner.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/PlayerSignals.hpp"
#include "physics/RigidBody.hpp"
#include "tests/game/MatchWorld.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

using game::upgradeSpawner;
using gametest::MatchWorld;
using testing::Contains;
using testing::Not;

// Simulated seconds per frame. Most time checks allow two of these, about 0.033 s, because events
// are only seen at frame ends.
constexpr float step = 1.0f / 60.0f;
// The lanes are 3.375 apart and symmetric about x = 0. Each value is a multiple of 1/16, so the
// six decimals of std::to_string carry it into the JSON exactly and the tests can compare lanes as
// a set of floats.
constexpr float laneX[4] = {-5.0625f, -1.6875f, 1.6875f, 5.0625f};
// Pick-ups are placed 150 ahead of the player, so with this value they appear at z = -40 + 150 =
// 110.
constexpr float playerZ = -40.0f;

// prepare() copies these files into the test's assets. A template that pickupScene() refers to has
// to be listed here too, or its file will be absent from the fixture.
const char* const pickupTemplates[] = {"PickupHealth", "PickupAmmo",  "PickupShield", "PickupTurbo",
                                       "PickupMissile", "PickupMonsterKill", "PickupFire", "PickupCoin"};

// Binary mode copies the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error, so a wrong path shows only when the copied asset is used.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The gameplay screen's parts the pick-ups use, the host link, four lane markers, a player's car
// standing still behind the road's origin, another car, and the spawner with the game's own
// pick-up templates.
std::string pickupScene(int spawnTime, bool delayedSpawns) {
    std::string lanes;
    for (int i = 0; i < 4; ++i) {
        // i + 1 gives the names "lane 1" to "lane 4" that the spawner's paths use. Each entry ends
        // in a comma, and the last comma is cut off where the list is inserted, since JSON allows
        // none there.
        lanes += R"({"name": "lane )" + std::to_string(i + 1) + R"(", "position": [)" + std::to_string(laneX[i]) + ", 0, 0]},";
    }
    // Both cars have gravity off because the scene has no road to hold them up. The traffic car
    // waits at x = 20, outside the lanes, and the wreck is a bare object that only gives a coin
    // its position. The bars, both notice texts and the offer start inactive, so a test can tell
    // when they are switched on.
    return R"json({"objects": [
      {"name": "KZ_GameplayCanvas", "children": [
        {"name": "radial bar shield", "active": false,
         "components": [{"type": "Image", "fillMethod": "Radial"}, {"type": "radBar_shield"}]},
        {"name": "radial bar turbo", "active": false,
         "components": [{"type": "Image", "fillMethod": "Radial"}, {"type": "radBar_turbo"}]},
        {"name": "coins value", "components": [{"type": "Text", "text": "0"}]},
        {"name": "notices", "components": [{"type": "pickupAnnouncer", "indicatorText": "KZ_GameplayCanvas/notices/notice",
           "animtext": "KZ_GameplayCanvas/notices/notice", "enemyKill_text": "KZ_GameplayCanvas/notices/kill",
           "coins": "KZ_GameplayCanvas/coins value"}],
         "children": [{"name": "notice", "active": false, "components": [{"type": "Text"}]},
                      {"name": "kill", "active": false, "components": [{"type": "Text"}]}]},
        {"name": "ammo upgrade dialogue", "active": false,
         "components": [{"type": "ammoUpgrade_dialogue", "shortOfCoins": "KZ_GameplayCanvas/ammo upgrade dialogue/short"}],
         "children": [{"name": "short", "active": false}]}]},
      {"name": "SendMsgAndroidUtil", "components": [{"type": "SendMsgAndroidUtil"}]},
      {"name": "lanes", "children": [)json" +
           lanes.substr(0, lanes.size() - 1) + R"json(]},
      {"name": "player", "tag": "Player", "position": [0, 0.5, )json" + std::to_string(playerZ) + R"json(],
       "components": [{"type": "RigidBody", "useGravity": false}],
       "children": [{"name": "body", "components": [{"type": "BoxCollider", "size": [2, 1.4, 4.5]}]}]},
      {"name": "traffic", "tag": "traffic cars", "position": [20, 0.5, 0],
       "components": [{"type": "RigidBody", "useGravity": false}],
       "children": [{"name": "body", "components": [{"type": "BoxCollider", "size": [2, 1.4, 4.5]}]}]},
      {"name": "wreck", "position": [3, 0.5, 60]},
      {"name": "spawner", "components": [{"type": "upgradeSpawner", "spawnTime": )json" +
           std::to_string(spawnTime) + R"json(, "startDelayedSpawns": )json" + (delayedSpawns ? "true" : "false") +
           R"json(,
         "upgrades_list": [{"template": "PickupHealth"}, {"template": "PickupAmmo"}, {"template": "PickupShield"},
           {"template": "PickupTurbo"}, {"template": "PickupMissile"}, {"template": "PickupMonsterKill"},
           {"template": "PickupFire"}],
         "coinObjects": {"template": "PickupCoin"},
         "spawnLoc1": "lanes/lane 1", "spawnloc2": "lanes/lane 2", "spawnloc3": "lanes/lane 3", "spawnloc4": "lanes/lane 4"}]}
    ]})json";
}

// Holds the match world and the helpers shared by the tests below. The spawner pointer is null,
// and the object lookups have nothing to find, until load() has run.
class Pickups : public testing::Test {
protected:
    /// Writes the fixture and makes the engine, which sets every shared field to its start value:
    /// a test that sets shared fields before the load does so after this.
    void prepare(int spawnTime = 5, bool delayedSpawns = false) {
        for (const char* name : pickupTemplates) {
            match.world().writeAsset(std::string("templates/") + name + ".json",
                                     readFile(gametest::gameAssets() / "templates" / (std::string(name) + ".json")));
        }
        match.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Pickups", "file": "scenes/p.json"}]})");
        match.world().writeAsset("scenes/p.json", pickupScene(spawnTime, delayedSpawns));
        match.engine();
        prepared_ = true;
    }
    /// Loads the fixture with the selected car and the level's time limit as a level launch leaves them.
    void load(int carIndex = 1, float totalTime = 200, int spawnTime = 5, bool delayedSpawns = false) {
        // After an explicit prepare() the scene is already written, so the spawnTime and
        // delayedSpawns passed to load() have no effect; the values given to prepare() count.
        if (!prepared_) prepare(spawnTime, delayedSpawns);
        match.engine().preferences().setInt("SelectedPlayerCarIndex", carIndex);
        // This must be set before the first frame, because the spawner spaces its special pick-ups
        // at a tenth of it: 100 gives one every 10 s, and 0 gives no cycle at all.
        game::signals::coinSystem::TotalTime = totalTime;
        match.load(0);
        spawner = &match.component<upgradeSpawner>();
        // No vehicle controller in this scene creates the player's car, so its body is registered
        // by hand before the first frame.
        vehicle::VehicleController::lastCreatedBody = playerBody();
        match.frames(1, step);  // the spawner's start
    }

    engine::Object& player() { return match.object("player"); }
    physics::RigidBody& playerBody() { return *player().getComponent<physics::RigidBody>(); }
    engine::Object& canvas(const std::string& path) { return match.object("KZ_GameplayCanvas/" + path); }
    engine::Text& text(const std::string& path) { return *canvas(path).getComponent<engine::Text>(); }
    double now() { return match.engine().time(); }

    /// Puts a car where the pick-up is for a few physics steps, then back out of the way.
    void driveThrough(engine::Object& pickup, const std::string& car = "player") {
        engine::Object& driver = match.object(car);
        const engine::Vec3 away = driver.transform().position();
        const engine::Vec3 at = pickup.transform().position();
        // Setting the position makes the car overlap the pick-up at once, without driving there.
        // The height stays 0.5 whatever the pick-up's own height is. The whole call takes five
        // frames, about 0.08 s, which later timings have to allow for.
        driver.transform().setPosition({at.x, 0.5f, at.z});
        match.frames(3, step);
        driver.transform().setPosition(away);
        match.frames(2, step);
    }
    /// Places a pick-up on the road by hand, as the spawner would.
    engine::Object& put(engine::Ref<engine::Object> upgradeSpawner::*kind, float x = 0) {
        // The pointer to member lets one helper serve each of the spawner's pick-up fields. The
        // position is set before the activation, and z = 0 is 40 ahead of the parked player, so
        // nothing is collected until a test moves a car there.
        engine::Object& pickup = *(spawner->*kind);
        pickup.transform().setPosition({x, 0, 0});
        pickup.setActive(true);
        return pickup;
    }
    // The visible part. Collection hides it at once, while the pick-up object itself stays active
    // until it is parked.
    engine::Object& model(engine::Object& pickup) { return *pickup.find("model"); }

    MatchWorld match{std::filesystem::path{}};
    upgradeSpawner* spawner = nullptr;

private:
    bool prepared_ = false;
};

// ---- The spawner ----------------------------------------------------------------------------

struct Placement {
    // Engine time after the frame in which the pick-up was seen, so it can be up to a frame late.
    double time;
    std::string kind;
    engine::Vec3 position;
};

/// Watches the spawner's pick-ups frame by frame: every one found on the road is noted and taken
/// off again, as if collected, so that every placement shows as an activation.
std::vector<Placement> watchPlacements(MatchWorld& match, upgradeSpawner& spawner, float seconds) {
    // The order here decides the order of entries noted in the same frame. Coins are not watched.
    const std::pair<const char*, engine::Ref<engine::Object> upgradeSpawner::*> kinds[] = {
        {"health", &upgradeSpawner::health}, {"ammo", &upgradeSpawner::ammo},   {"shield", &upgradeSpawner::shield},
        {"turbo", &upgradeSpawner::turbo},   {"mesile", &upgradeSpawner::mesile},
        {"mkill", &upgradeSpawner::monstor_kill}, {"fire", &upgradeSpawner::fire}};
    std::vector<Placement> seen;
    // Adding 0.5 before the cast rounds to the nearest frame: 95 s gives 5700 frames even if the
    // float division lands just below that.
    const int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) {
        match.frames(1, step);
        for (const auto& [name, field] : kinds) {
            engine::Object* pickup = (spawner.*field).get();
            if (!pickup || !pickup->activeSelf()) continue;
            seen.push_back({match.engine().time(), name, pickup->transform().position()});
            // Switching the object off is not a collection, so no flag is raised and the used
            // counts stay as they were.
            pickup->setActive(false);
        }
    }
    return seen;
}

// Keeps the input's time order, so callers can index the result by when things happened.
std::vector<Placement> only(const std::vector<Placement>& all, const std::set<std::string>& kinds) {
    std::vector<Placement> some;
    for (const Placement& p : all) {
        if (kinds.count(p.kind)) some.push_back(p);
    }
    return some;
}

TEST_F(Pickups, MakesOneInstanceOfEachKindAndFifteenCoinsAllParked) {
    load();
    for (auto kind : {&upgradeSpawner::health, &upgradeSpawner::ammo, &upgradeSpawner::shield, &upgradeSpawner::turbo,
                      &upgradeSpawner::monstor_kill, &upgradeSpawner::mesile, &upgradeSpawner::fire}) {
        ASSERT_TRUE(spawner->*kind);
        EXPECT_FALSE((spawner->*kind)->activeSelf()) << (spawner->*kind)->name();
    }
    EXPECT_EQ((spawner->health)->name(), "health upgrade(Clone)");
    // The pool size is also the most coins that can lie on the road together, which the test of
    // the sixteenth request depends on.
    ASSERT_EQ(spawner->coinList.size(), 15u);
    for (const auto& coin : spawner->coinList) EXPECT_FALSE(coin->activeSelf());
    EXPECT_FLOAT_EQ(spawner->loc1, laneX[0]);
    EXPECT_FLOAT_EQ(spawner->loc4, laneX[3]);
}

TEST_F(Pickups, BasicPickupsComeEverySpawnTimeOrASecondLaterInLanesOneToThreeAHundredAndFiftyAhead) {
    load(0, 200, 5);
    const std::vector<Placement> placed = watchPlacements(match, *spawner, 900);
    // The first placement comes by about 11 s and later gaps are at most about 6 s, so 900 s holds
    // at least 1 + 889 / 6, about 149. The bound of 140 leaves some room.
    ASSERT_GT(placed.size(), 140u);
    const double start = 0;  // the spawner starts on the first frame
    // The first wait is 10 to 11 s with a spawn time of 5, longer than the 5 or 6 s between later
    // placements.
    EXPECT_THAT(placed.front().time - start, testing::AllOf(testing::Ge(10.0), testing::Le(11.0 + 2 * step)));
    std::map<std::string, int> kinds;
    std::set<float> lanes;
    // Heights differ by kind. A kind missing from this map stops the test at the ASSERT below,
    // before at() could throw.
    const std::map<std::string, float> heights = {{"health", 0.0f}, {"ammo", 1.0f}, {"shield", 0.3f}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placement& p = placed[i];
        ++kinds[p.kind];
        lanes.insert(p.position.x);
        ASSERT_TRUE(heights.count(p.kind)) << "car 0 gets only basic pick-ups, not " << p.kind;
        EXPECT_FLOAT_EQ(p.position.y, heights.at(p.kind)) << p.kind;
        EXPECT_FLOAT_EQ(p.position.z, playerZ + 150);
        // The first placement has none before it to measure a gap from.
        if (i == 0) continue;
        const double gap = p.time - placed[i - 1].time;
        EXPECT_TRUE(std::abs(gap - 5) < 2 * step || std::abs(gap - 6) < 2 * step) << "gap " << gap << " at " << i;
    }
    EXPECT_EQ(lanes, (std::set<float>{laneX[0], laneX[1], laneX[2]})) << "lane 4 is never chosen";
    // Only the order of the counts is checked, not a ratio: shields have to be rarer than the
    // other two and still occur.
    EXPECT_GT(kinds["health"], kinds["shield"]);
    EXPECT_GT(kinds["ammo"], kinds["shield"]);
    EXPECT_GT(kinds["shield"], 0);
}

struct CarCase {
    int carIndex;
    // How many of each kind the selected car is allowed, as the spawner should hold them once it
    // has started.
    int turbos, mesiles, mkills;
    // Whether the car gets special pick-ups at all; stopCalling has to be the opposite.
    bool specials;
};

class PickupsByCar : public Pickups, public testing::WithParamInterface<CarCase> {};

TEST_P(PickupsByCar, SpecialsComeEveryTenthOfTheLevelWithinTheCarsAllowances) {
    const CarCase& c = GetParam();
    // A spawn time of 1000 s puts the basic pick-ups beyond the end of the watch.
    load(c.carIndex, 100, 1000);
    EXPECT_EQ(spawner->totalTurbos, c.turbos);
    EXPECT_EQ(spawner->totalMesiles, c.mesiles);
    EXPECT_EQ(spawner->totalMkills, c.mkills);
    EXPECT_EQ(spawner->stopCalling, !c.specials);
    // 95 s takes in the marks at 10, 20 and so on up to 90 s, which makes nine, and stops short of
    // the one at 100 s.
    const std::vector<Placement> specials =
        only(watchPlacements(match, *spawner, 95), {"turbo", "mesile", "mkill", "fire"});
    if (!c.specials) {
        EXPECT_TRUE(specials.empty()) << specials.size() << " special pick-ups placed";
        return;
    }
    ASSERT_EQ(specials.size(), 9u) << "one every 10 s of a 100 s level";
    for (std::size_t i = 0; i < specials.size(); ++i) {
        EXPECT_NEAR(specials[i].time, 10.0 * static_cast<double>(i + 1), 2 * step);
        EXPECT_FLOAT_EQ(specials[i].position.y, 1.2f);
        EXPECT_NE(specials[i].kind, "fire") << "the weapon pick-up is never placed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, PickupsByCar,
                         testing::Values(CarCase{0, 0, 0, 0, false}, CarCase{1, 1, 1, 1, true},
                                         CarCase{2, 1, 1, 1, true}, CarCase{3, 3, 2, 3, true},
                                         CarCase{4, 0, 0, 0, false}, CarCase{-1, 0, 0, 0, false}),
                         [](const testing::TestParamInfo<CarCase>& info) {
                             // A generated test name cannot contain a minus sign, so index -1
                             // appears as 99.
                             return "Car" + std::to_string(info.param.carIndex < 0 ? 99 : info.param.carIndex);
                         });

TEST_F(Pickups, AKindCollectedMoreThanItsAllowanceIsNoLongerDrawn) {
    // The counts are set after load(), because the start of a match puts them back to 0.
    load(1, 100, 1000);
    // Car 1 may collect one more than its allowance of one: at two nitrous and two missiles only the
    // monster kill is left.
    upgradeSpawner::noOfTurbo_used = 2;
    upgradeSpawner::noOfMesile_used = 2;
    upgradeSpawner::noOfmkill_used = 1;
    const std::vector<Placement> specials = only(watchPlacements(match, *spawner, 45), {"turbo", "mesile", "mkill"});
    // 45 s covers the marks at 10, 20, 30 and 40 s. The watch does not count as collecting, so the
    // monster kill count stays at 1, which is not above its allowance, and it can be drawn all
    // four times.
    ASSERT_EQ(specials.size(), 4u);
    for (const Placement& p : specials) EXPECT_EQ(p.kind, "mkill");
    upgradeSpawner::noOfmkill_used = 2;
    // With a count of 2 the last kind is above its allowance as well. This watch goes on from 45
    // to 75 s, so the marks at 50, 60 and 70 s all have to pass without a placement.
    EXPECT_TRUE(only(watchPlacements(match, *spawner, 30), {"turbo", "mesile", "mkill"}).empty());
}

TEST_F(Pickups, ASceneWithoutATimeLimitRunsNoSpecialCycle) {
    // Car 3 is allowed special pick-ups, so their absence here comes from the zero time limit and
    // not from the car.
    load(3, 0, 1000);
    EXPECT_FALSE(match.engine().scheduler().isPending(*spawner, "mainLogicMethod"));
    EXPECT_TRUE(only(watchPlacements(match, *spawner, 20), {"turbo", "mesile", "mkill"}).empty());
}

struct DelayedCase {
    int carIndex;
    // Given to all three kinds alike, as the number of delayed pick-ups the level grants.
    int levelAllowance;
    bool delayedSpawns;
    bool expected;
};

class PickupsDelayed : public Pickups, public testing::WithParamInterface<DelayedCase> {};

TEST_P(PickupsDelayed, TheLevelsDelayedSpecialsComeAtTheirTimesWhenTheSceneStartsThem) {
    const DelayedCase& c = GetParam();
    prepare(1000, c.delayedSpawns);
    game::signals::KZ_MainMenuHandler::noOfTurboUpgrades = c.levelAllowance;
    game::signals::KZ_MainMenuHandler::noOfMesileUpgrades = c.levelAllowance;
    game::signals::KZ_MainMenuHandler::noOfMkillUpgrades = c.levelAllowance;
    // The three times differ and do not follow the order of these lines, so mixing up two kinds
    // would change the expected sequence: mesile at 70, turbo at 80, mkill at 100.
    upgradeSpawner::turboSpawntime = 80;
    upgradeSpawner::mesileSpawnTime = 70;
    upgradeSpawner::mkill_spawnTime = 100;
    // A time limit so long that the special draw does not come within the watch.
    load(c.carIndex, 5000, 1000, c.delayedSpawns);
    // A tenth of 5000 s is 500 s, far beyond this watch, which ends 5 s after the last delayed
    // time.
    const std::vector<Placement> specials = only(watchPlacements(match, *spawner, 105), {"turbo", "mesile", "mkill"});
    if (!c.expected) {
        EXPECT_TRUE(specials.empty());
        return;
    }
    ASSERT_EQ(specials.size(), 3u);
    EXPECT_EQ(specials[0].kind, "mesile");
    EXPECT_NEAR(specials[0].time, 70, 2 * step);
    EXPECT_EQ(specials[1].kind, "turbo");
    EXPECT_NEAR(specials[1].time, 80, 2 * step);
    EXPECT_EQ(specials[2].kind, "mkill");
    EXPECT_NEAR(specials[2].time, 100, 2 * step);
}

INSTANTIATE_TEST_SUITE_P(Levels, PickupsDelayed,
                         testing::Values(DelayedCase{1, 1, true, true}, DelayedCase{3, 3, true, true},
                                         DelayedCase{1, 0, true, false},   // a restart zeroed the allowances
                                         DelayedCase{0, 3, true, false},   // car 0 gets no specials at all
                                         DelayedCase{1, 3, false, false}),  // nothing starts them
                         [](const testing::TestParamInfo<DelayedCase>& info) {
                             const DelayedCase& c = info.param;
                             return "Car" + std::to_string(c.carIndex) + "Allowance" + std::to_string(c.levelAllowance) +
                                    (c.delayedSpawns ? "Started" : "NotStarted");
                         });

TEST_F(Pickups, ACoinDropsWhereTheCarWasDestroyedOnePerRequestAndTheSixteenthWaits) {
    load();
    engine::Object& wreck = match.object("wreck");
    // A coin request has two parts: this reference says where, and showCoins says that one is
    // wanted. The spawner lowers showCoins once it has dealt with the request.
    upgradeSpawner::currentCoinPos = wreck;
    upgradeSpawner::showCoins = true;
    match.frames(1, step);
    EXPECT_FALSE(upgradeSpawner::showCoins);
    ASSERT_TRUE(spawner->coinList[0]->activeSelf());
    EXPECT_EQ(spawner->coinList[0]->transform().position(), wreck.transform().position());

    // Two cars destroyed in one frame: one coin, where the last one was.
    engine::Object& other = match.engine().createObject("other wreck");
    other.transform().setPosition({-3, 0.5f, 80});
    upgradeSpawner::currentCoinPos = wreck;
    upgradeSpawner::currentCoinPos = other;
    upgradeSpawner::showCoins = true;
    match.frames(1, step);
    EXPECT_TRUE(spawner->coinList[1]->activeSelf());
    EXPECT_EQ(spawner->coinList[1]->transform().position(), other.transform().position());
    EXPECT_FALSE(spawner->coinList[2]->activeSelf());

    // Coins 0 and 1 are already out, so these 13 requests, one a frame, bring the rest of the 15
    // onto the road.
    for (int i = 2; i < 15; ++i) {
        upgradeSpawner::showCoins = true;
        match.frames(1, step);
    }
    for (const auto& coin : spawner->coinList) EXPECT_TRUE(coin->activeSelf());
    // Coin 0 came 14 frames, about 0.23 s, earlier, so it is free again a little less than 8 s
    // from here. The limit of 10 s below only ends the loop if that does not happen.
    const double fifteenthDone = now();
    upgradeSpawner::showCoins = true;
    // A full second of frames shows that the request is kept while no coin is free, not dropped
    // after one try.
    match.run(1, step);
    EXPECT_TRUE(upgradeSpawner::showCoins) << "the sixteenth request waits for a free coin";
    // The first coin vanishes 8 s after it came; the waiting request takes it at once.
    while (upgradeSpawner::showCoins && now() < fifteenthDone + 10) match.frames(1, step);
    EXPECT_FALSE(upgradeSpawner::showCoins);
    EXPECT_TRUE(spawner->coinList[0]->activeSelf());
    // Coin 0 first lay at the wreck. Finding it at the other place shows that it was placed anew
    // and did not just stay active.
    EXPECT_EQ(spawner->coinList[0]->transform().position(), other.transform().position());
}

TEST_F(Pickups, ACoinRequestWhosePlaceIsGoneIsDropped) {
    load();
    upgradeSpawner::currentCoinPos.reset();
    upgradeSpawner::showCoins = true;
    match.frames(1, step);
    // Unlike a request that finds no free coin, one without a place is not kept waiting.
    EXPECT_FALSE(upgradeSpawner::showCoins);
    for (const auto& coin : spawner->coinList) EXPECT_FALSE(coin->activeSelf());
}

TEST_F(Pickups, TheCollectedCountsStartAtZeroInEveryMatch) {
    prepare();
    // Set after prepare(), so the zeros below come from loading and starting the match, not from
    // making the engine.
    upgradeSpawner::noOfTurbo_used = 3;
    upgradeSpawner::noOfMesile_used = 2;
    upgradeSpawner::noOfmkill_used = 4;
    load();
    EXPECT_EQ(upgradeSpawner::noOfTurbo_used, 0);
    EXPECT_EQ(upgradeSpawner::noOfMesile_used, 0);
    EXPECT_EQ(upgradeSpawner::noOfmkill_used, 0);
}

// ---- The pick-ups -----------------------------------------------------------------------------

struct KindCase {
    const char* name;
    // A pointer to member, because the table of cases is built before any spawner exists; put()
    // applies it to the loaded one.
    engine::Ref<engine::Object> upgradeSpawner::*instance;
    bool* flag;
    // Null for the kinds whose collections are not counted.
    int* collectedCount;
    // True where the flag lasts only as long as the pick-up: it is lowered when the pick-up parks
    // and again when it is placed.
    bool flagClearedWhenParked;
    // False for the weapon pick-up alone, whose model stays hidden until the next activation.
    bool modelBackWhenParked;
    const char* consumingNotice = nullptr;  // the notice that clears the flag at once
};

class PickupKinds : public Pickups, public testing::WithParamInterface<KindCase> {};

TEST_P(PickupKinds, OnlyThePlayersCarCollectsOnceAndThePickupParksHalfASecondLater) {
    const KindCase& c = GetParam();
    load();
    engine::Object& pickup = put(c.instance);
    // A frame passes before the flag is lowered by hand, so nothing done at activation can be
    // mistaken for a collection.
    match.frames(1, step);
    *c.flag = false;

    driveThrough(pickup, "traffic");
    EXPECT_FALSE(*c.flag) << "a traffic car passes through";
    EXPECT_FALSE(game::signals::carConfigs::isPickup_effect);
    EXPECT_TRUE(model(pickup).activeSelf());

    const int countBefore = c.collectedCount ? *c.collectedCount : 0;
    driveThrough(pickup);
    // The announcer lowers the weapon flag in the same frame in which it shows the notice, so here
    // the notice's text is the evidence of the collection.
    if (c.consumingNotice) {
        EXPECT_EQ(text("notices/notice").text, c.consumingNotice);
        EXPECT_FALSE(*c.flag);
    } else {
        EXPECT_TRUE(*c.flag);
    }
    EXPECT_TRUE(game::signals::carConfigs::isPickup_effect);
    EXPECT_FALSE(model(pickup).activeSelf());
    EXPECT_TRUE(pickup.activeSelf());
    driveThrough(pickup);  // again while collected: nothing more
    if (c.collectedCount) {
        EXPECT_EQ(*c.collectedCount, countBefore + 1);
    }

    // The two drives add at most ten frames since the collection, so the check comes no later than
    // about 0.67 s after it and past the half second.
    match.run(0.5f, step);
    EXPECT_FALSE(pickup.activeSelf());
    if (!c.consumingNotice) {
        EXPECT_EQ(*c.flag, !c.flagClearedWhenParked);
    }
    EXPECT_EQ(model(pickup).activeSelf(), c.modelBackWhenParked);

    // Placed again: the model shows, and a short-lived flag left raised is cleared.
    *c.flag = true;
    put(c.instance);
    EXPECT_TRUE(model(pickup).activeSelf());
    // No frame runs between the activation and this check, so the clearing has to happen in the
    // activation itself. The weapon flag stays up here because the announcer has had no frame to
    // consume it.
    EXPECT_EQ(*c.flag, !c.flagClearedWhenParked);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupKinds,
    testing::Values(
        KindCase{"Ammo", &upgradeSpawner::ammo, &game::signals::ammoUpgrade_Script::gotTheAmmo, nullptr, false, true},
        KindCase{"Health", &upgradeSpawner::health, &game::signals::healthUpgrade_Scropt::isHealthUpgraded, nullptr, false, true},
        KindCase{"Shield", &upgradeSpawner::shield, &game::signals::shieldUpgrade_Script::useShield, nullptr, false, true},
        KindCase{"Nitrous", &upgradeSpawner::turbo, &game::signals::nitrousUpgrade_Script::nitrousHit,
                 &upgradeSpawner::noOfTurbo_used, false, true},
        KindCase{"Missile", &upgradeSpawner::mesile, &game::signals::mesileUpgrade_Script::ismesile,
                 &upgradeSpawner::noOfMesile_used, true, true},
        KindCase{"MonsterKill", &upgradeSpawner::monstor_kill, &game::signals::monstorKillUpgrade_Script::isMonstorkill,
                 &upgradeSpawner::noOfmkill_used, true, true},
        KindCase{"Weapon", &upgradeSpawner::fire, &game::signals::weaponUpgrade_Script::isWeaponUpgraded, nullptr, false, false,
                 "火力升级"}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(Pickups, NitrousSendsTheCarStraightAheadFiftyFasterAndItsFlagOutlivesThePickup) {
    load();
    // The sideways and vertical parts are there to be removed by the boost. The forward part
    // should go from 20 to 20 + 50 = 70.
    playerBody().setVelocity({3, 2, 20});
    engine::Object& pickup = put(&upgradeSpawner::turbo);
    match.frames(1, step);
    const engine::Vec3 away = player().transform().position();
    player().transform().setPosition({0, 0.5f, 0});
    // The car stands on the pick-up while frames run one by one, which gives the moment of
    // collection to within a frame. driveThrough() would run on past it.
    const double collected = [&] {
        while (!game::signals::nitrousUpgrade_Script::nitrousHit) match.frames(1, step);
        return now();
    }();
    const engine::Vec3 v = playerBody().velocity();
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_NEAR(v.z, 70, 0.5f);
    // The car is moved back and stopped, or the boost would carry it away during the long waits
    // that follow.
    player().transform().setPosition(away);
    playerBody().setVelocity({});
    EXPECT_TRUE(game::pickupAnnouncer::condition);
    EXPECT_TRUE(canvas("radial bar turbo").activeSelf());

    // A second nitrous 5 s later does not stretch the first one's 8 s.
    match.run(5, step);
    ASSERT_FALSE(pickup.activeSelf());
    put(&upgradeSpawner::turbo);
    driveThrough(pickup);
    EXPECT_EQ(upgradeSpawner::noOfTurbo_used, 2);
    while (now() < collected + 8 - 2 * step) match.frames(1, step);
    EXPECT_TRUE(game::signals::nitrousUpgrade_Script::nitrousHit);
    // The wait ended about two frames before the 8 s mark, and these three cross it. A timer
    // restarted by the second nitrous would keep the flag up until about 13 s.
    match.frames(3, step);
    EXPECT_FALSE(game::signals::nitrousUpgrade_Script::nitrousHit) << "cleared 8 s after the first collection";
}

TEST_F(Pickups, TheShieldRaisesItsFlagTheTimedNoticeAndStartsItsBar) {
    load();
    driveThrough(put(&upgradeSpawner::shield));
    EXPECT_TRUE(game::signals::shieldUpgrade_Script::useShield);
    EXPECT_TRUE(game::pickupAnnouncer::condition);
    EXPECT_TRUE(canvas("radial bar shield").activeSelf());
}

TEST_F(Pickups, ACoinLeftAloneVanishesAfterEightSecondsACollectedOneHalfASecondAfter) {
    load();
    upgradeSpawner::currentCoinPos = match.object("wreck");
    upgradeSpawner::showCoins = true;
    match.frames(1, step);
    engine::Object& coin = *spawner->coinList[0];
    const double placed = now();
    while (coin.activeSelf() && now() < placed + 10) match.frames(1, step);
    EXPECT_NEAR(now() - placed, 8, 2 * step);
    // A coin that runs out of time must not count as collected.
    EXPECT_FALSE(game::signals::coinsScript::coinhIt);

    upgradeSpawner::showCoins = true;
    match.frames(1, step);
    ASSERT_TRUE(coin.activeSelf());
    match.run(7.8f, step);  // collected just before its 8 s are up
    driveThrough(coin);
    EXPECT_TRUE(game::signals::coinsScript::coinhIt);
    // About 7.88 s have passed after the drive, so this reaches about 8.13 s: beyond the coin's 8
    // s, but before the half-second hide that follows the collection, due at about 8.3 s.
    match.run(0.25f, step);
    EXPECT_FALSE(coin.activeSelf()) << "its 8 s ended it";
    // Brought back at once, the coin is not parked by the collection's pending hide.
    upgradeSpawner::showCoins = true;
    match.frames(1, step);
    ASSERT_TRUE(coin.activeSelf());
    // This runs past the moment at which the earlier collection's hide was due, so a hide still
    // pending would have parked the coin again.
    match.run(0.5f, step);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_TRUE(model(coin).activeSelf());
}

// ---- The notices ------------------------------------------------------------------------------

struct NoticeCase {
    const char* name;
    bool* flag;
    // The value for pickupAnnouncer::condition. The nitrous and shield rows set it, since theirs
    // are the timed notices.
    bool withCondition;
    const char* notice;
};

class PickupNotices : public Pickups, public testing::WithParamInterface<NoticeCase> {};

TEST_P(PickupNotices, EachFlagShowsItsNotice) {
    load();
    const NoticeCase& c = GetParam();
    *c.flag = true;
    game::pickupAnnouncer::condition = c.withCondition;
    // No pick-up is placed here: the flag, with its condition, is enough for the announcer.
    match.frames(1, step);
    EXPECT_EQ(text("notices/notice").text, c.notice);
    EXPECT_TRUE(canvas("notices/notice").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PickupNotices,
    testing::Values(NoticeCase{"MonsterKill", &game::signals::monstorKillUpgrade_Script::isMonstorkill, false, "怪物击杀"},
                    NoticeCase{"Ammo", &game::signals::ammoUpgrade_Script::gotTheAmmo, false, "弹药已满"},
                    NoticeCase{"Health", &game::signals::healthUpgrade_Scropt::isHealthUpgraded, false, "生命已满"},
                    NoticeCase{"Missile", &game::signals::mesileUpgrade_Script::ismesile, false, "准备就绪"},
                    NoticeCase{"Nitrous", &game::signals::nitrousUpgrade_Script::nitrousHit, true, "获得涡轮增压"},
                    NoticeCase{"Shield", &game::signals::shieldUpgrade_Script::useShield, true, "盾牌开启"},
                    NoticeCase{"Weapon", &game::signals::weaponUpgrade_Script::isWeaponUpgraded, false, "火力升级"}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(Pickups, NoticesOfOneFrameOverwriteInOrderAndTheWeaponNoticeShowsOnce) {
    load();
    game::signals::ammoUpgrade_Script::gotTheAmmo = true;
    game::signals::mesileUpgrade_Script::ismesile = true;
    game::signals::monstorKillUpgrade_Script::isMonstorkill = true;
    match.frames(1, step);
    // All three texts go to the same object and the last one written stays. The order is the
    // announcer's own: the monster kill flag was raised last above, yet the missile text is what
    // remains.
    EXPECT_EQ(text("notices/notice").text, "准备就绪");

    game::signals::weaponUpgrade_Script::isWeaponUpgraded = true;
    match.frames(1, step);
    EXPECT_EQ(text("notices/notice").text, "火力升级");
    EXPECT_FALSE(game::signals::weaponUpgrade_Script::isWeaponUpgraded);
    // Emptied so that the next frame has to write it afresh. The missile flag is still raised, so
    // its notice comes back once the weapon's is spent.
    text("notices/notice").text.clear();
    match.frames(1, step);
    EXPECT_EQ(text("notices/notice").text, "准备就绪") << "the weapon notice is not repeated";
}

TEST_F(Pickups, TheNitrousNoticeEndsAfterPointEightSecondsWhileTheBoostGoesOn) {
    load();
    game::signals::nitrousUpgrade_Script::nitrousHit = true;
    game::pickupAnnouncer::condition = true;
    match.frames(1, step);
    EXPECT_EQ(text("notices/notice").text, "获得涡轮增压");
    EXPECT_THAT(match.debugs(), Contains("blur here"));
    // With the first frame this is about 0.77 s, just inside the 0.8 s. The next 0.1 s brings it
    // to about 0.87 s, just beyond.
    match.run(0.75f, step);
    EXPECT_TRUE(game::pickupAnnouncer::condition);
    match.run(0.1f, step);
    EXPECT_FALSE(game::pickupAnnouncer::condition);
    EXPECT_TRUE(game::signals::nitrousUpgrade_Script::nitrousHit);
    text("notices/notice").text.clear();
    match.frames(1, step);
    EXPECT_EQ(text("notices/notice").text, "") << "no notice without its condition";
}

TEST_F(Pickups, AKillShowsItsMarkerAndTheCoinCountFollowsThePurse) {
    load();
    game::signals::enemyCar_helth::enemyDestroyed = true;
    game::signals::coinSystem::currentNo_ofCoins = 1234;
    match.frames(1, step);
    EXPECT_TRUE(canvas("notices/kill").activeSelf());
    // The text is written even though its object stays hidden; what the player sees is the kill
    // marker.
    EXPECT_EQ(text("notices/notice").text, "击杀敌人");
    EXPECT_EQ(text("coins value").text, "1234");
    EXPECT_EQ(match.component<game::pickupAnnouncer>().coinsValue, 1234);
    EXPECT_FALSE(canvas("notices/notice").activeSelf()) << "the kill has its own marker";
}

// ---- The refill offer -------------------------------------------------------------------------

struct OfferCase {
    const char* name;
    int coinsBefore;
    bool ok;
    int coinsAfter;
    bool refilled;
    // Whether the offer still shows after the click, which is so only when OK could not be paid
    // for.
    bool open;
    // The complete list of messages the host should have received, in order. Buying sends no
    // closing message; cancelling does.
    std::vector<std::string> reports;
};

class RefillOffer : public Pickups, public testing::WithParamInterface<OfferCase> {};

TEST_P(RefillOffer, OkBuysAFullMagazineForAThousandCoinsCancelClosesIt) {
    const OfferCase& c = GetParam();
    load();
    game::signals::coinSystem::currentNo_ofCoins = c.coinsBefore;
    engine::Object& offer = canvas("ammo upgrade dialogue");
    // Activating the object is all it takes to open the offer. The frame after it lets the
    // component compare the purse with the price before the hint is checked.
    offer.setActive(true);
    match.frames(1, step);
    EXPECT_EQ(canvas("ammo upgrade dialogue/short").activeSelf(), c.coinsBefore < 1000);
    auto& dialogue = *offer.getComponent<game::ammoUpgrade_dialogue>();
    // The handlers are called directly and the results read without another frame, so both have to
    // take effect within the call.
    c.ok ? dialogue.okClicked() : dialogue.cancelClicked();
    EXPECT_EQ(game::signals::coinSystem::currentNo_ofCoins, c.coinsAfter);
    EXPECT_EQ(game::signals::ammoUpgrade_Script::gotTheAmmo, c.refilled);
    EXPECT_EQ(offer.activeSelf(), c.open);
    EXPECT_EQ(match.host.reports, c.reports);
    if (c.refilled) {
        EXPECT_THAT(match.debugs(), Contains("ammo dialogue upgrade"));
    } else {
        EXPECT_THAT(match.debugs(), Not(Contains("ammo dialogue upgrade")));
    }
}

// 1000 is the exact price, so that purse still buys and ends at 0. With 700 nothing is taken, the
// hint shows and the offer stays open.
INSTANTIATE_TEST_SUITE_P(
    Balances, RefillOffer,
    testing::Values(OfferCase{"OkWith1500", 1500, true, 500, true, false, {"OpenammoUpgrade"}},
                    OfferCase{"OkWith1000", 1000, true, 0, true, false, {"OpenammoUpgrade"}},
                    OfferCase{"OkWith700", 700, true, 700, false, true, {"OpenammoUpgrade"}},
                    OfferCase{"CancelWith1500", 1500, false, 1500, false, false, {"OpenammoUpgrade", "CloseammoUpgrade"}},
                    OfferCase{"CancelWith501", 501, false, 501, false, false, {"OpenammoUpgrade", "CloseammoUpgrade"}}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// ---- The timer bars ---------------------------------------------------------------------------

float fill(engine::Object& bar) { return bar.getComponent<engine::Image>()->fillAmount; }

struct BarCase {
    const char* name;
    const char* path;
    // Written to the shield's setting in each case, the turbo one included: there 12 is set but
    // the bar still has to drain in 8 s, which shows that it does not follow the shield.
    float shieldTime;
    float drainTime;
};

class TimerBars : public Pickups, public testing::WithParamInterface<BarCase> {};

TEST_P(TimerBars, DrainOverTheirTimeThenSwitchOffFullForNextTime) {
    const BarCase& c = GetParam();
    prepare();
    game::radBar_shield::shield_barTime = c.shieldTime;
    load();
    engine::Object& bar = canvas(c.path);
    bar.setActive(true);
    // Read before any frame has run, so the bar is full from the moment it is switched on.
    EXPECT_FLOAT_EQ(fill(bar), 1);
    match.run(c.drainTime / 2, step);
    // The tolerance of 0.01 is 0.08 s of an 8 s bar, about five frames of drift.
    EXPECT_NEAR(fill(bar), 0.5f, 0.01f);
    bar.setActive(true);  // a second power-up while draining changes nothing
    EXPECT_NEAR(fill(bar), 0.5f, 0.01f);
    // The two halves together stop two frames before the end, with the bar still on and almost
    // empty. The three frames after that cross the end.
    match.run(c.drainTime / 2 - 2 * step, step);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_NEAR(fill(bar), 0, 0.01f);
    match.run(3 * step, step);
    EXPECT_FALSE(bar.activeSelf());
    // The fill goes back to 1 although the bar is off, so the next activation does not begin with
    // an empty bar.
    EXPECT_FLOAT_EQ(fill(bar), 1);
}

INSTANTIATE_TEST_SUITE_P(Bars, TimerBars,
                         testing::Values(BarCase{"Shield8", "radial bar shield", 8, 8},
                                         BarCase{"Shield12", "radial bar shield", 12, 12},
                                         BarCase{"TurboAlwaysEight", "radial bar turbo", 12, 8}),
                         [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

}  // namespace
