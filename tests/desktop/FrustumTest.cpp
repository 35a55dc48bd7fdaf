/*
 * Checks which unit boxes and balls a view frustum keeps and which it drops, close to its planes
 * as well as far outside them. Boxes run as one named, parameterised test per case, while balls
 * share a single test. Both ask the same camera, built afresh by ahead().
 */
#include <gtest/gtest.h>

#include "desktop/Frustum.hpp"

using desktop::Frustum;
using desktop::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {

/// A camera at the origin looking along +z, 60 degrees high, 16:9, seeing from 0.3 to 100.
Frustum ahead() {
    // Read from right to left: the view matrix takes a point into camera space, then the
    // perspective projects it.
    return Frustum(Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 100) * Mat4::view({0, 0, 0}, Quat::identity()));
}

struct BoxCase {
    const char* name;
    Vec3 position, size;
    Quat rotation;
    bool mayShow;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class FrustumBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(FrustumBoxes, KeepWhatMayShowAndDropWhatCannot) {
    const BoxCase& c = GetParam();
    // The size scales a box centred on its position. The one at x 11, 2 wide, starts at x 10,
    // inside the 10.3 seen at z 10. Turned by 45 degrees, a box 2 deep reaches 1.41 forwards: from
    // z -0.9 to 0.51, past the near clip at 0.3, but from z -1.2 only to 0.21.
    EXPECT_EQ(ahead().mayShowUnitBox(Mat4::placement(c.position, c.rotation, c.size)), c.mayShow);
}

// At z 10 the view reaches about 5.8 up and 10.3 to the side.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumBoxes,
    testing::Values(BoxCase{"straight ahead", {0, 0, 10}, {1, 1, 1}, {}, true},
                    BoxCase{"behind", {0, 0, -10}, {1, 1, 1}, {}, false},
                    BoxCase{"far off to the left", {-30, 0, 10}, {1, 1, 1}, {}, false},
                    BoxCase{"poking in from the right", {11, 0, 10}, {2, 1, 1}, {}, true},
                    BoxCase{"above", {0, 8, 10}, {1, 1, 1}, {}, false},
                    BoxCase{"beyond the far clip", {0, 0, 120}, {4, 4, 4}, {}, false},
                    BoxCase{"long road reaching back past the camera", {0, -1, 0}, {10, 0, 400}, {}, true},
                    BoxCase{"turned so its corner reaches in", {0, 0, -0.9f}, {2, 2, 2}, Quat::fromEuler({0, 45, 0}), true},
                    BoxCase{"turned, its corner short of the near clip", {0, 0, -1.2f}, {2, 2, 2}, Quat::fromEuler({0, 45, 0}), false},
                    BoxCase{"flat plane below, out of sight", {0, -20, 5}, {4, 0, 4}, {}, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "far clip" becomes
        // "far_clip". The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

struct BallCase {
    const char* name;
    Vec3 centre;
    float radius;
    bool mayShow;
};

TEST(FrustumBalls, KeepWhatMayShowAndDropWhatCannot) {
    const BallCase cases[] = {
        {"straight ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -10}, 0.5f, false},
        {"just off the right edge", {10.8f, 0, 10}, 0.3f, false},
        {"reaching in over the right edge", {10.8f, 0, 10}, 1.0f, true},
        {"beyond the far clip", {0, 0, 103}, 2, false},
        {"reaching back inside the far clip", {0, 0, 101}, 2, true},
    };
    // At x 10.8, z 10 the centre lies about 0.37 outside the slanted right plane, so radius 0.3
    // misses and 1.0 reaches in.
    for (const BallCase& c : cases) EXPECT_EQ(ahead().mayShowBall(c.centre, c.radius), c.mayShow) << c.name;
}

}  // namespace
