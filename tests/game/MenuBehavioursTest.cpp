/*
 * Loads small JSON scenes and checks what the menu, garage, audio, tint and water components do to
 * the objects in them. A test passes its scene to load(), which makes it build index 0, then
 * advances time with frames() at 60 frames a second and looks objects up by their slash-separated
 * paths. The components come from the type names in the JSON, so the C++ types serve only to read
 * or set fields and to call a click handler. Class-level flags are not part of a scene, so tests
 * set them by hand around a load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTestEngine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"
#include "game/cosmetics/Colorizer.hpp"
#include "game/cosmetics/Waves.hpp"
#include "game/frontend/mainmanuHandler.hpp"
#include "game/frontend/scrip_disabler.hpp"
#include "game/player/carConfigs.hpp"
#include "game/signals/CoreSignals.hpp"

namespace {

/// An engine whose build index 0 is the scene given, and 1 an empty gameplay scene.
class SceneBehaviours : public testing::Test {
protected:
    void SetUp() override {
        game.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Here", "file": "scenes/Here.json"},
            {"name": "Gameplay1", "file": "scenes/Gameplay1.json"}]})");
        // With no objects in it, a test that launches a level can check the scene index without
        // any gameplay component running.
        game.writeAsset("scenes/Gameplay1.json", R"({"objects": []})");
        game.engine();  // made before a test sets class-level fields, which making it resets
    }
    void load(const std::string& scene) {
        // The file is rewritten on each call, so one test can load several scenes in turn at index
        // 0.
        game.writeAsset("scenes/Here.json", scene);
        // A failed ASSERT returns from this helper only; the calling test carries on with whatever
        // scene is active.
        ASSERT_TRUE(game.engine().loadSceneNow(0)) << (game.errors.empty() ? "" : game.errors.back());
    }
    engine::Object& object(const std::string& path) { return gametest::objectAt(game.engine(), path); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game.engine().frame(1.0f / 60);
    }
    void TearDown() override {
        game::scrip_disabler::isGarage = false;
        game::mainmanuHandler::ismainmanu = false;
    }

    gametest::GameTestEngine game;
};

// Both tyre sets start inactive, so the one found active after a frame was switched on by the
// car's components.
const char* const carScene = R"({"objects": [{"name": "car", "components": [
    {"type": "carConfigs"}, {"type": "scrip_disabler", "garage_tyres": "car/show", "gamePlay_tyres": "car/road"}],
    "children": [{"name": "show", "active": false}, {"name": "road", "active": false}]}]})";

TEST_F(SceneBehaviours, APlayerCarShowsTheTyresAndCombatOfWhereItIs) {
    for (bool garage : {true, false}) {
        SCOPED_TRACE(garage ? "garage" : "match");
        // Set before the load, so the flag already has its value when the components start.
        game::scrip_disabler::isGarage = garage;
        load(carScene);
        frames(1);
        EXPECT_EQ(object("car/show").activeSelf(), garage);
        EXPECT_EQ(object("car/road").activeSelf(), !garage);
        EXPECT_EQ(object("car").getComponent<game::carConfigs>()->enabled(), !garage);
    }
}

TEST_F(SceneBehaviours, AttractSceneCamerasAreRemovedEverywhereElse) {
    // The four cases are the full truth table: the camera stays only when the attract scene is
    // present and isKzCamera is false.
    struct Case {
        bool attractScene, isKzCamera, stays;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.attractScene ? "attract scene" : "other scene") + (c.isKzCamera ? ", match camera" : ""));
        // The attract scene's marker comes first, so the camera's start sees it.
        load(std::string(R"({"objects": [)") + (c.attractScene ? R"({"name": "attract", "components": [{"type": "mainmanuHandler"}]},)" : "") +
             R"({"name": "camera", "components": [{"type": "Camera"}, {"type": "car_mainManu_camera", "isKzCamera": )" +
             (c.isKzCamera ? "true" : "false") + "}]}]}");
        // A scene without a mainmanuHandler gets its flag cleared by hand, before the first frame
        // in which the camera decides.
        if (!c.attractScene) game::mainmanuHandler::ismainmanu = false;
        frames(1);
        EXPECT_EQ(object("camera").activeSelf(), c.stays);
    }
}

TEST_F(SceneBehaviours, TheAttractSceneShowsItsSplashThenItsSlowBackdropAndPlaysLevelOne) {
    load(R"({"objects": [
        {"name": "attract", "components": [{"type": "mainmanuHandler"}, {"type": "mainManu3d", "canvas": "canvas",
          "splashImage": "splash", "playbutton": "play", "gamemanager": "traffic", "enemy2": "enemy 2", "enemy3": "enemy 3"}]},
        {"name": "canvas"}, {"name": "splash"}, {"name": "play", "active": false}, {"name": "traffic", "active": false},
        {"name": "enemy 2", "active": false}, {"name": "enemy 3", "active": false}]})");
    frames(1);
    EXPECT_TRUE(game::mainmanuHandler::ismainmanu);
    EXPECT_FALSE(object("canvas").activeSelf());
    EXPECT_TRUE(object("splash").activeSelf());
    // With the first frame this makes 296 frames, about 4.93 s, and the play button is still
    // hidden. Ten more reach 306 frames, 5.1 s, so the change has to fall around the five-second
    // mark.
    frames(295);
    EXPECT_FALSE(object("play").activeSelf());
    frames(10);
    for (const char* shown : {"play", "traffic", "enemy 2", "enemy 3"}) EXPECT_TRUE(object(shown).activeSelf()) << shown;
    EXPECT_FALSE(object("splash").activeSelf());
    EXPECT_FLOAT_EQ(game.engine().timeScale(), 0.1f);
    // Scene 1 straight away, with level 1's time limit rather than whatever the shared state held.
    game::signals::coinSystem::TotalTime = 0;
    game.engine().findComponent<game::mainmanuHandler>()->playClicked();
    // No frame runs after the click, so playClicked() has to switch scenes within the call.
    EXPECT_EQ(game.engine().activeSceneIndex(), 1);
    EXPECT_FLOAT_EQ(game::signals::coinSystem::TotalTime, 200);
}

TEST_F(SceneBehaviours, WithTheMusicOffAMutedSoundIsHeard) {
    struct Case {
        int musickey;  // -1: never saved
        bool mutedAfter;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE("musickey " + std::to_string(c.musickey));
        // Preferences outlast a scene load, so the key from the previous case is removed first.
        // For -1 it then stays unset, which has to act like 0, music off.
        game.engine().preferences().deleteKey("musickey");
        if (c.musickey >= 0) game.engine().preferences().setInt("musickey", c.musickey);
        load(R"({"objects": [{"name": "horn", "components": [{"type": "AudioSource", "mute": true}, {"type": "muteAudio"}]}]})");
        frames(1);
        EXPECT_EQ(object("horn").getComponent<engine::AudioSource>()->mute, c.mutedAfter);
    }
}

TEST_F(SceneBehaviours, ATintReachesTheFirstLightBelowOnceAndAgainWhenItChanges) {
    load(R"({"objects": [
        {"name": "lamp", "components": [{"type": "Colorizer", "TintColor": [1, 0, 0, 1]}],
         "children": [{"name": "bulb", "components": [{"type": "Light", "color": [1, 1, 1, 1]}]}]},
        {"name": "bare", "components": [{"type": "Colorizer", "TintColor": [0, 1, 0, 1]}]}]})");
    frames(1);
    auto* light = object("lamp/bulb").getComponent<engine::Light>();
    EXPECT_EQ(light->color, (engine::Color{1, 0, 0, 1}));
    // The light is turned white by hand so that a second write of the red tint would show.
    light->color = {1, 1, 1, 1};
    frames(1);
    EXPECT_EQ(light->color, (engine::Color{1, 1, 1, 1})) << "an unchanged tint is not applied again";
    object("lamp").getComponent<game::Colorizer>()->TintColor = {0, 0, 1, 1};
    frames(1);
    EXPECT_EQ(light->color, (engine::Color{0, 0, 1, 1}));
    // The Colorizer on "bare" has no light below it, and that must not raise an error.
    EXPECT_TRUE(game.errors.empty());
}

TEST_F(SceneBehaviours, WavesMoveOnlyTheHeightsOfTheWater) {
    load(R"({"objects": [{"name": "water", "components": [
        {"type": "Mesh", "shape": "Grid", "size": [20, 1, 20], "gridCells": 8},
        {"type": "Waves", "scale": 0.5, "speed": 2, "power": 0.2}]}]})");
    engine::MeshGeometry& geometry = *object("water").getComponent<engine::Mesh>()->geometry();
    // This is a copy of the starting vertices, while geometry refers to the live mesh that Waves
    // changes.
    const std::vector<engine::Vec3> rest = geometry.vertices;
    // Eight cells a side need nine vertices a side, and 9 x 9 = 81.
    ASSERT_EQ(rest.size(), 81u);
    // The largest height change seen. Without it, a Waves component that did nothing would pass
    // the bounds in the loop.
    float moved = 0;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            ASSERT_EQ(geometry.vertices[i].x, rest[i].x);
            ASSERT_EQ(geometry.vertices[i].z, rest[i].z);
            // The height may change by at most scale plus power, 0.5 + 0.2 = 0.7.
            ASSERT_LE(std::abs(geometry.vertices[i].y - rest[i].y), 0.5f + 0.2f);
            moved = std::max(moved, std::abs(geometry.vertices[i].y - rest[i].y));
        }
    }
    EXPECT_GT(moved, 0.1f);
    // Index 40 is the middle one of 0 to 80. Its normal must still have unit length after 30
    // frames of movement.
    EXPECT_NEAR(geometry.normals[40].length(), 1, 1e-4f);
}

}  // namespace
