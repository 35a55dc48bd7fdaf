/*
 * Checks slidingBoxMeets, which tells whether a box moved in a straight line meets a box that
 * stands still. One test runs hand-made cases whose answers follow from the half extents; the
 * other takes random turned boxes and compares the answer with Bullet's GJK distance, sampled
 * along the way.
 */
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <random>

#include "physics/internal/SlidingBoxes.hpp"

namespace {

using physics::internal::slidingBoxMeets;

btTransform at(btVector3 place, btQuaternion turn = btQuaternion::getIdentity()) { return btTransform(turn, place); }

// A bullet-sized box flying along z past a gate-sized box at the origin.
struct Case {
    const char* what;
    btVector3 start, move;
    btTransform gate;
    bool meets;
};

TEST(SlidingBoxesTest, ABoxMeetsWhatItPassesOnItsWayAndNothingBeside) {
    // Half extents: along z the boxes touch with their centres 0.5 + 0.2 = 0.7 apart, so a way
    // ending at -3 + 2.25 = -0.75 stops 0.05 short and one ending at -0.65 overlaps.
    const btVector3 bullet(0.1f, 0.1f, 0.5f), gate(1, 1, 0.2f);
    // 45 degrees about y, so the gate reaches (1 + 0.2) * 0.707 = 0.85 along x, and 0.95 with the
    // bullet's 0.1: x = 1.1 passes, x = 0.7 hits.
    const btQuaternion quarterTurn(btVector3(0, 1, 0), SIMD_PI / 4);
    const Case cases[] = {
        {"through the gate between two steps", {0, 0, -3}, {0, 0, 6}, at({0, 0, 0}), true},
        {"beside the gate", {1.15f, 0, -3}, {0, 0, 6}, at({0, 0, 0}), false},
        {"stopping short of it", {0, 0, -3}, {0, 0, 2.25f}, at({0, 0, 0}), false},
        {"ending on it", {0, 0, -3}, {0, 0, 2.35f}, at({0, 0, 0}), true},
        {"starting on it and flying off", {0, 0, 0.5f}, {0, 0, 6}, at({0, 0, 0}), true},
        {"flying away behind it", {0, 0, 1}, {0, 0, 6}, at({0, 0, 0}), false},
        {"past the corner of a turned gate", {1.1f, 0, -3}, {0, 0, 6}, at({0, 0, 0}, quarterTurn), false},
        {"through a turned gate's corner", {0.7f, 0, -3}, {0, 0, 6}, at({0, 0, 0}, quarterTurn), true},
        {"standing still inside it", {0, 0, 0}, {0, 0, 0}, at({0, 0, 0}), true},
        {"standing still beside it", {2, 0, 0}, {0, 0, 0}, at({0, 0, 0}), false},
        {"across its way sideways", {-3, 0, 0}, {6, 0, 0}, at({0, 0, 0}), true},
        {"across it, above", {-3, 1.2f, 0}, {6, 0, 0}, at({0, 0, 0}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slidingBoxMeets(bullet, at(c.start), c.move, gate, c.gate), c.meets) << c.what;
    }
}

// Against Bullet's own distance between two boxes, at many points of the way: where they clearly
// overlap somewhere the way meets, where they stay clearly apart it does not.
TEST(SlidingBoxesTest, AgreesWithBulletsDistanceOnTurnedBoxes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1), size(0.1f, 1.5f);
    const auto turn = [&] { return btQuaternion(btVector3(unit(random), unit(random), unit(random)).normalized(), unit(random) * SIMD_PI); };
    int met = 0, missed = 0;
    for (int n = 0; n < 400; ++n) {
        const btVector3 half(size(random), size(random), size(random)), otherHalf(size(random), size(random), size(random));
        const btTransform from = at({unit(random) * 4, unit(random) * 4, unit(random) * 4}, turn());
        const btVector3 move(unit(random) * 8, unit(random) * 8, unit(random) * 8);
        const btTransform other = at({0, 0, 0}, turn());
        btBoxShape box(half), otherBox(otherHalf);
        // A Bullet box keeps its margin inside its half extents, and the distance is measured
        // without it; at zero the full box is measured.
        box.setMargin(0);
        otherBox.setMargin(0);
        bool overlaps = false;
        float nearest = 1e9f;
        for (int i = 0; i <= 400 && !overlaps; ++i) {
            btTransform placed = from;
            placed.setOrigin(from.getOrigin() + move * (static_cast<float>(i) / 400));
            btGjkEpaSolver2::sResults result;
            // False means that GJK found no gap, which counts as an overlap here.
            if (btGjkEpaSolver2::Distance(&box, placed, &otherBox, other, btVector3(1, 0, 0), result)) {
                nearest = std::min(nearest, (result.witnesses[0] - result.witnesses[1]).length());
            } else {
                overlaps = true;
            }
        }
        const bool meets = slidingBoxMeets(half, from, move, otherHalf, other);
        if (overlaps) {
            EXPECT_TRUE(meets) << "case " << n;
            ++met;
        } else if (nearest > 0.05f) {
            EXPECT_FALSE(meets) << "case " << n << ", apart by " << nearest;
            ++missed;
        }
    }
    // Keeps the comparison from passing with hardly any clear case of either kind.
    EXPECT_GT(met, 40);
    EXPECT_GT(missed, 40);
}

}  // namespace
