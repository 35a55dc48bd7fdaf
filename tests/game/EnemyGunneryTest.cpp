/*
 * Checks the gun that enemies carry: loading its scene fills a pool of parked bullets, and a shot
 * wakes the first parked one and places it at the muzzle. A test picks a pool size, and the
 * fixture writes a scene with one turret, loads it and keeps a pointer to the gun. Shots then come
 * from calling fire() directly or from letting game time run, and the pool's active flags tell how
 * many bullets are out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "game/enemies/enemy_bullets.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::enemy_bullets;
using gametest::MatchWorld;

constexpr float step = 1.0f / 60.0f;

// A turret carrying the stand-alone gun, its muzzle turned so the bullets' +y points along +z.
std::string gunScene(int pooledAmount) {
    // The muzzle is a child of the turret, so its world position is the sum of both: (2, 1, 30)
    // plus (0, 0.5, 2) gives (2, 1.5, 32), where the shots are expected.
    return R"({"objects": [
      {"name": "turret", "position": [2, 1, 30], "components": [{"type": "enemy_bullets",
        "bullets": {"template": "EnemyBullet"}, "bulletInstantiatePos": "turret/muzzle",
        "pooledAmount": )" + std::to_string(pooledAmount) + R"(, "enemyName": "turret bullets"}],
       "children": [{"name": "muzzle", "position": [0, 0.5, 2], "rotation": [90, 0, 0]}]}
    ]})";
}

class EnemyGunnery : public testing::Test {
protected:
    void writeScene(int pooledAmount) {
        match.world().writeAsset("templates/EnemyBullet.json", R"({"name": "EnemyBullet", "tag": "enemy bullets"})");
        match.world().writeAsset("scenes/build.json", R"({"scenes": [{"name": "Gun", "file": "scenes/g.json"}]})");
        match.world().writeAsset("scenes/g.json", gunScene(pooledAmount));
    }
    // The gun belongs to the loaded component, so the pointer is good only after this call and
    // while that scene lives; inFlight() depends on it.
    void load(int pooledAmount) {
        writeScene(pooledAmount);
        match.load(0);
        gun = &match.component<enemy_bullets>().gun;
    }
    int inFlight() const {
        int count = 0;
        for (const engine::Ref<engine::Object>& bullet : gun->enemyBulletsList) count += bullet->activeSelf() ? 1 : 0;
        return count;
    }

    MatchWorld match{std::filesystem::path{}};
    game::EnemyGun* gun = nullptr;
};

TEST_F(EnemyGunnery, ThePoolIsParkedUnderAHolderOfItsOwnAtTheOrigin) {
    load(5);
    ASSERT_NE(gun->bulletParent, nullptr);
    EXPECT_EQ(gun->bulletParent->name(), "turret bullets");
    EXPECT_EQ(gun->bulletParent->parent(), nullptr) << "not attached to the shooter";
    EXPECT_EQ(gun->bulletParent->transform().position(), engine::Vec3{});
    ASSERT_EQ(gun->enemyBulletsList.size(), 5u);
    for (const engine::Ref<engine::Object>& bullet : gun->enemyBulletsList) {
        EXPECT_EQ(bullet->parent(), gun->bulletParent);
        EXPECT_EQ(bullet->name(), "EnemyBullet(Clone)");
        EXPECT_FALSE(bullet->activeSelf());
    }
    // Filling a pool that is already full must add nothing, neither to the list nor under the
    // holder.
    gun->createList_bullets(match.component<enemy_bullets>());
    EXPECT_EQ(gun->enemyBulletsList.size(), 5u) << "the pool never grows";
    EXPECT_EQ(gun->bulletParent->childCount(), 5u);
}

TEST_F(EnemyGunnery, AShotLeavesTheMuzzleWithItsPlacementAndStaysBehindAMovingShooter) {
    load(5);
    ASSERT_TRUE(gun->fire());
    engine::Object& bullet = *gun->enemyBulletsList[0];
    EXPECT_TRUE(bullet.activeSelf()) << "the first parked bullet goes";
    EXPECT_EQ(bullet.transform().position(), (engine::Vec3{2, 1.5f, 32}));
    const engine::Vec3 up = bullet.transform().up();
    EXPECT_NEAR(up.z, 1, 1e-5) << "its own +y, the way it flies, points down the road";

    // The second shot must use the muzzle's place at that moment: (-3, 1, 80) plus (0, 0.5, 2)
    // gives (-3, 1.5, 82).
    match.object("turret").transform().setPosition({-3, 1, 80});
    EXPECT_EQ(bullet.transform().position(), (engine::Vec3{2, 1.5f, 32})) << "the holder does not follow";
    ASSERT_TRUE(gun->fire());
    EXPECT_TRUE(gun->enemyBulletsList[1]->activeSelf());
    EXPECT_EQ(gun->enemyBulletsList[1]->transform().position(), (engine::Vec3{-3, 1.5f, 82}));
}

TEST_F(EnemyGunnery, WithEveryBulletOutAShotIsSkippedUntilOneIsParkedAgain) {
    load(2);
    EXPECT_TRUE(gun->fire());
    EXPECT_TRUE(gun->fire());
    EXPECT_FALSE(gun->fire());
    EXPECT_EQ(inFlight(), 2);
    gun->enemyBulletsList[0]->setActive(false);  // as the bullet does 1 s after it left
    EXPECT_TRUE(gun->fire());
    EXPECT_TRUE(gun->enemyBulletsList[0]->activeSelf()) << "the scan starts at index 0";
}

TEST_F(EnemyGunnery, AnEmptyPoolFiresNothing) {
    load(0);
    EXPECT_TRUE(gun->enemyBulletsList.empty());
    EXPECT_FALSE(gun->fire());
    // Two seconds span several of the gun's own 0.2 s shots, so an empty pool is also tried from
    // the schedule.
    match.run(2, step);
    EXPECT_EQ(gun->bulletParent->childCount(), 0u);
}

TEST_F(EnemyGunnery, ANegativePoolIsRefusedWhereItIsWritten) {
    // Only the files are written here, because load() would go on to fetch the gun from a scene
    // that is expected to fail.
    writeScene(-3);
    EXPECT_FALSE(match.engine().loadSceneNow(0));
    EXPECT_THAT(match.lastError(), testing::HasSubstr("pooledAmount: -3 is not a plausible number of copies in a pool"));
}

TEST_F(EnemyGunnery, TheStandAloneGunFiresEveryFifthOfASecondFromItsCreation) {
    // The bullet template has no components, so nothing parks a bullet again and the number in
    // flight equals the shots fired. The checks fall at 0.19, 0.21 and 1.01 s, just around the
    // shot times, and twenty bullets are more than the five shots need.
    load(20);
    match.run(0.19f, step);
    EXPECT_EQ(inFlight(), 0);
    match.run(0.02f, step);
    EXPECT_EQ(inFlight(), 1);
    match.run(0.8f, step);
    EXPECT_EQ(inFlight(), 5) << "a shot at 0.2, 0.4, 0.6, 0.8 and 1.0 s";
}

}  // namespace
