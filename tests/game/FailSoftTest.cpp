/*
 * Checks that a component lacking something it needs logs it once and then does without, while the
 * rest of the scene goes on. One scene holds a working sea, a sea without a mesh and a colour
 * button without its handler; the tests run frames and clicks and count the error lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/scene/Mesh.hpp"
#include "game/frontend/KZ_ModificationColor.hpp"
#include "tests/game/GameTestEngine.hpp"

namespace {

using gametest::GameTestEngine;
using testing::MatchesRegex;

/// A sea that moves beside one whose object has no mesh for its waves, and a colour button in a
/// scene without the shop's handler.
class FailSoft : public testing::Test {
protected:
    void SetUp() override {
        world.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Sea", "file": "scenes/sea.json"}]})");
        world.writeAsset("scenes/sea.json", R"({"objects": [
            {"name": "sea", "components": [{"type": "Mesh", "shape": "Grid", "size": [10, 1, 10], "gridCells": 4},
                                           {"type": "Waves"}]},
            {"name": "dry sea", "components": [{"type": "Waves"}]},
            {"name": "paint", "components": [{"type": "KZ_ModificationColor"}]}]})");
        // The message tests for an empty list first, because back() on an empty vector is
        // undefined.
        ASSERT_TRUE(world.engine().loadSceneNow(0)) << (world.errors.empty() ? "" : world.errors.back());
    }

    float seaHeight() {
        // One vertex stands for the whole surface: if its height changes between two readings, the
        // waves are running.
        return gametest::objectAt(world.engine(), "sea").getComponent<engine::Mesh>()->geometry()->vertices[7].y;
    }

    GameTestEngine world;
};

TEST_F(FailSoft, AMissingObjectIsLoggedOncePerComponentWithItsClassAndPlaceAndTheGameGoesOn) {
    world.frames(2);
    const float before = seaHeight();
    world.frames(60);
    EXPECT_NE(seaHeight(), before) << "the sea that has its mesh keeps moving";
    ASSERT_EQ(world.errors.size(), 1u) << "one line for sixty frames";
    // The pattern accepts any line number, so edits to the component's source do not break the
    // test.
    EXPECT_THAT(world.errors[0],
                MatchesRegex(R"(Waves on "dry sea" lacks a grid Mesh \(game/cosmetics/Waves\.cpp:[0-9]+\); it does without)"));

    // The copy is a component of its own and must log again, which shows that the note of having
    // logged belongs to the instance and not to the class.
    engine::Object& copy = world.engine().instantiate(gametest::objectAt(world.engine(), "dry sea"));
    world.frames(30);
    ASSERT_EQ(world.errors.size(), 2u) << "a second component says so once of its own";
    EXPECT_THAT(world.errors[1], testing::StartsWith("Waves on \"" + copy.name() + "\" lacks a grid Mesh ("));

    auto* paint = gametest::objectAt(world.engine(), "paint").getComponent<game::KZ_ModificationColor>();
    // The missing handler is met on a click and not in a frame, so this covers the same rule on
    // the other path.
    for (int click = 0; click < 3; ++click) paint->OnClick();
    ASSERT_EQ(world.errors.size(), 3u) << "three clicks, one line";
    EXPECT_THAT(world.errors[2], MatchesRegex(R"(KZ_ModificationColor on "paint" lacks a KZ_ModHandler )"
                                              R"(\(game/frontend/KZ_ModificationColor\.cpp:[0-9]+\); it does without)"));
}

}  // namespace
