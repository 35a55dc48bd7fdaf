/*
 * Checks a burst whose particles are computed from index, age and variation, so the tests can ask
 * a const burst for ages in any order. They cover when particles are visible, how low they fall,
 * that equal inputs give equal paths, and which settings checkLoaded refuses.
 */
#include <gtest/gtest.h>

#include "engine/scene/ParticleBurst.hpp"

using engine::Particle;
using engine::ParticleBurst;
using engine::ParticleKind;

namespace {

void setUp(ParticleBurst& burst, ParticleKind kind) {
    burst.kind = kind;
    burst.count = 64;
    burst.lifetime = 1.5f;
    // Debris gets a negative rise so that it falls and the ground check has something to test;
    // fire and smoke go up.
    burst.rise = kind == ParticleKind::Debris ? -14.0f : 2.0f;
}

// A particle counts as out while its size is above zero; the comparison adds 1 or 0.
int alive(const ParticleBurst& burst, float age, float variation = 0) {
    int count = 0;
    for (int i = 0; i < burst.count; ++i) count += burst.particle(i, age, variation).size > 0;
    return count;
}

}  // namespace

// A burst is seen while its object is shown and is over by its lifetime, so that switching the
// object off (an explosion's 2 s) never cuts a particle short; falling debris rests on the ground.
TEST(ParticleBurst, EveryKindIsOverByItsLifetimeAndDebrisRestsOnTheGround) {
    for (const ParticleKind kind : {ParticleKind::Fire, ParticleKind::Smoke, ParticleKind::Debris}) {
        ParticleBurst burst;
        setUp(burst, kind);
        const auto name = engine::particleKindNames[static_cast<std::size_t>(kind)];
        EXPECT_GT(alive(burst, 0.4f), burst.count / 2) << name << ": most particles are out a moment after the start";
        EXPECT_EQ(alive(burst, burst.lifetime), 0) << name;
        EXPECT_EQ(alive(burst, burst.lifetime + 5), 0) << name;
        EXPECT_EQ(alive(burst, -1), 0) << name << " before it began";
        for (float age = 0; age < burst.lifetime; age += 0.05f) {
            for (int i = 0; i < burst.count; ++i) {
                const Particle p = burst.particle(i, age, 0);
                // The ground lies `landing` below the burst's origin, so no offset may be lower
                // than that at the ages tried.
                ASSERT_GE(p.offset.y, -burst.landing) << name << " particle " << i << " at " << age << " s is underground";
                ASSERT_GE(p.colour.a, 0) << name;
            }
        }
    }
}

// The same burst in the same place looks the same every time; bursts in other places differ.
TEST(ParticleBurst, PathsAreFixedByTheirVariation) {
    ParticleBurst burst;
    setUp(burst, ParticleKind::Fire);
    int moved = 0;
    for (int i = 0; i < burst.count; ++i) {
        const Particle a = burst.particle(i, 0.5f, 12.5f), b = burst.particle(i, 0.5f, 12.5f);
        // Exact comparison is meant: the same inputs must give the same floats, not merely close
        // ones.
        EXPECT_EQ(a.offset.x, b.offset.x);
        EXPECT_EQ(a.offset.y, b.offset.y);
        EXPECT_EQ(a.size, b.size);
        moved += engine::distance(a.offset, burst.particle(i, 0.5f, 40.0f).offset) > 0.1f;
    }
    // With 64 particles the bound is 48, so at least 49 must lie more than 0.1 from their other
    // path.
    EXPECT_GT(moved, burst.count * 3 / 4) << "another place's burst takes other paths";
}

TEST(ParticleBurst, RefusesCountsAndLifetimesItCannotDraw) {
    // The limits themselves are tried: no particles at all is accepted, but a lifetime of zero is
    // not.
    const struct {
        int count;
        float lifetime;
        bool accepted;
    } cases[] = {{0, 1, true}, {ParticleBurst::maxCount, 1, true}, {-1, 1, false}, {ParticleBurst::maxCount + 1, 1, false},
                 {10, 0, false}, {10, -2, false}};
    for (const auto& c : cases) {
        ParticleBurst burst;
        burst.count = c.count;
        burst.lifetime = c.lifetime;
        EXPECT_EQ(burst.checkLoaded().empty(), c.accepted) << c.count << " particles, " << c.lifetime << " s";
    }
}
