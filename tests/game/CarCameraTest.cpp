/*
 * Runs a CarCamera frame by frame in a small generated scene and checks where it stands, how it is
 * turned, its field of view and which view it has chosen. load() writes the scene, takes physics
 * away, loads it and raises the spawn event by hand, so it has to come before the other helpers.
 * Tests then give the car's body a speed, which is what pulls the camera, and step time with
 * frames(), runFollowing() or drive(). Two values on CarCamera are static and outlive a test, so
 * SetUp() resets them before the scene exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/scene/Camera.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/player/CarCamera.hpp"
#include "physics/RigidBody.hpp"
#include "tests/game/GameTestEngine.hpp"
#include "tests/game/MatchWorld.hpp"
#include "vehicle/VehicleController.hpp"
#include "vehicle/VehicleTypes.hpp"

namespace {

using game::CameraMode;
using game::CarCamera;
using gametest::GameTestEngine;

constexpr float frameTime = 0.02f;  // one physics step per frame

// Returns the whole file as text. The stream is not checked, so a file that cannot be opened gives
// an empty string here.
std::string shippedTemplate(const std::string& id) {
    const auto file = gametest::gameAssets() / "templates" / (id + ".json");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the car with its camera points as children. Their positions are relative to the car at
// (3, 0.5, 100), so the third person point ends up at (3, 3.7, 92) in the world. Either flag
// leaves its point out.
std::string carJson(bool hoodPoint = true, bool thirdPersonPoint = true) {
    std::string points;
    if (hoodPoint) points += R"({"name": "hood camera", "position": [0, 1.25, 0.9]})";
    // The comma is written only after a hood point, so the list stays valid JSON with either point
    // missing.
    if (thirdPersonPoint) points += std::string(points.empty() ? "" : ",") + R"({"name": "third person camera", "position": [0, 3.2, -8]})";
    // The json delimiter is needed because the name ends in a bracket followed by a quote, which
    // would close a plain raw string early.
    return R"json({"name": "PlayerCar1(Clone)", "tag": "Player", "position": [3, 0.5, 100],
        "components": [{"type": "RigidBody", "useGravity": false}, {"type": "VehicleController"}], "children": [)json" +
           points + "]}";
}

/// A gameplay scene with the shipped main camera, a car standing at (3, 0.5, 100), announced as spawned,
/// and the mirrors.
class CarCameraTest : public testing::Test {
protected:
    // An empty `car` gives a scene without a car and raises no spawn event. `cameraFields` is
    // pasted inside the CarCamera component and must start with its own comma, while `extra` is a
    // whole object and must not. `beforeLoading` runs last before the scene is loaded, for
    // settings that must already be there when its objects start.
    void load(const std::string& car = carJson(), const std::string& cameraFields = "", const std::string& extra = "",
              const std::function<void()>& beforeLoading = {}) {
        world.writeAsset("templates/MainCamera.json", shippedTemplate("MainCamera"));
        world.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Gameplay1", "file": "scenes/camera.json"}]})");
        std::string objects = R"({"template": "MainCamera", "components": [{"type": "CarCamera")" + cameraFields + "}]}";
        // Starts hidden, so a test that finds the mirrors active knows the camera switched them
        // on.
        objects += R"(, {"name": "Mirrors", "active": false})";
        if (!car.empty()) objects += ", " + car;
        if (!extra.empty()) objects += ", " + extra;
        world.writeAsset("scenes/camera.json", R"({"objects": [)" + objects + "]}");
        vehicle::registerTypes(world.engine().componentTypes());
        // Without physics the car's body reports its speed but the car stays put, so views can be measured.
        world.engine().ownPhysics(nullptr);
        if (beforeLoading) beforeLoading();
        ASSERT_TRUE(world.engine().loadSceneNow(0)) << (world.errors.empty() ? "" : world.errors.back());
        camera = world.engine().findComponent<CarCamera>();
        ASSERT_NE(camera, nullptr);
        // As the gameplay handler does right after making the car.
        if (engine::Object* spawned = world.engine().findByName("PlayerCar1(Clone)"))
            game::KZ_GamePlayHandler::OnPlayerSpawned.raise(*spawned);
    }

    void frames(int count) { world.frames(count, frameTime); }
    /// Runs past the intro glide with the camera pulled as by a car at `kmh` (the car's body reports the
    /// speed; without a physics world the car itself stays put).
    void runFollowing(float seconds, float kmh = 150) {
        carBody().setVelocity({0, 0, kmh / 3.6f});
        // Rounds because the division is done in floats and could land just under a whole number:
        // 12 seconds must give 600 frames, not 599.
        frames(static_cast<int>(std::lround(seconds / frameTime)));
    }
    /// Drives the car along the road at `kmh` for `seconds` (moved by hand: there is no physics world).
    void drive(float kmh, float seconds) {
        carBody().setVelocity({0, 0, kmh / 3.6f});
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frameTime)); ++i) {
            // The car moves before the frame runs, so the camera sees the new place in that same
            // frame. At 150 km/h a step is 41.67 x 0.02, about 0.83 units.
            engine::Vec3 at = car().transform().position();
            at.z += kmh / 3.6f * frameTime;
            car().transform().setPosition(at);
            frames(1);
        }
    }
    /// The car's centre lies within `share` of the view's half-height above or below its centre, and
    /// inside the view sideways (16:9).
    void expectInMiddleOfView(float share) {
        // Turns the offset from camera to car into the camera's own axes: x aside, y up, z depth.
        const engine::Vec3 seen = camera->transform().rotation().inverse() * (car().transform().position() - cameraAt());
        // Stops here for a car behind the camera, since the ratios below mean nothing with a depth
        // of zero or less.
        ASSERT_GT(seen.z, 0) << "the car is behind the camera";
        // Multiplying by pi / 360 halves the angle and converts it to radians. A field of view of
        // 48 degrees gives tan(24°), about 0.445, so a share of 0.5 allows a height of up to 0.22
        // per unit of depth.
        const float halfHeight = std::tan(camera->cam->fieldOfView * 3.14159265f / 360);
        EXPECT_LT(std::abs(seen.y / seen.z), share * halfHeight) << "up " << seen.y << " at depth " << seen.z;
        EXPECT_LT(std::abs(seen.x / seen.z), 0.9f * halfHeight * 16 / 9) << "aside " << seen.x << " at depth " << seen.z;
    }
    physics::RigidBody& carBody() { return *car().getComponent<physics::RigidBody>(); }
    engine::Vec3 cameraAt() const { return camera->transform().position(); }
    // Dereferenced unchecked, as in carBody(), so both need a scene loaded with the standard car.
    engine::Object& car() { return *world.engine().findByName("PlayerCar1(Clone)"); }
    // The extra argument includes inactive objects; the mirrors are hidden for most of these
    // tests.
    engine::Object& mirrors() { return *world.engine().findByName("Mirrors", true); }

    /// How far behind the car the top view settles along the road, `distance` back along its pitched
    /// view; the pitch and height are the camera's own (scene data).
    float topViewBehind(float distance) const { return distance * std::cos(camera->rotation * 3.14159265f / 180); }

    static void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    void SetUp() override {
        CarCamera::switchcont = 0;
        CarCamera::calc_sctichcunt = false;
    }

    GameTestEngine world;
    // Borrowed from the scene: null until load() finds it, and not to be used once the camera
    // object is destroyed.
    CarCamera* camera = nullptr;
};

TEST_F(CarCameraTest, TheMatchOpensBesideTheRoadTurnedLeftAndGlidesForwardForOneAndAHalfSeconds) {
    load();
    EXPECT_EQ(camera->playerCar, &car());
    frames(1);
    // The glide runs at 3 units a second, which is 0.06 a frame; after the eleven frames checked
    // below, z is 55.66.
    expectNear(cameraAt(), {2, 1, 55 + 3 * frameTime});
    EXPECT_NEAR(camera->transform().eulerAngles().y, 320, 1e-3f);
    frames(10);
    expectNear(cameraAt(), {2, 1, 55 + 11 * 3 * frameTime});

    EXPECT_NEAR(camera->transform().eulerAngles().x, 0, 1e-4f) << "no turning during the intro";
    carBody().setVelocity({0, 0, 40});
    // Takes off the eleven frames already run and adds one for the truncated fraction, so the
    // intro is over before the five frames that look for pitching.
    frames(static_cast<int>((CarCamera::introSeconds - 11 * frameTime) / frameTime) + 1);
    frames(5);
    EXPECT_GT(camera->transform().eulerAngles().x, 1) << "after the intro the camera pitches toward the top view";
}

// No spawn event is raised for the late car, so the camera has to find it by itself. The frame
// that finds it does not move the camera; the glide starts with the next one.
TEST_F(CarCameraTest, BeforeAnyCarExistsTheCameraWaitsAndTheFirstCarIsOnlyTaken) {
    load("");
    frames(10);
    expectNear(cameraAt(), {2, 1, 55});
    EXPECT_EQ(camera->playerCar, nullptr);

    engine::Object& late = world.engine().createObject("late car");
    late.addComponent<physics::RigidBody>();
    late.addComponent<vehicle::VehicleController>();
    frames(1);
    EXPECT_EQ(camera->playerCar, &late);
    EXPECT_EQ(camera->playerRigid, late.getComponent<physics::RigidBody>());
    expectNear(cameraAt(), {2, 1, 55});
    frames(1);
    expectNear(cameraAt(), {2, 1, 55 + 3 * frameTime});
}

TEST_F(CarCameraTest, TopViewSettlesOverTheCentreLineBehindTheCar) {
    load();
    runFollowing(12);
    EXPECT_EQ(camera->cameraMode, CameraMode::Top);
    // The car stands at x 3, yet the view settles at x 0: the top view follows the road's centre
    // line and ignores the lane.
    expectNear(cameraAt(), {0, camera->height, 100 - topViewBehind(camera->distance)}, 1e-2f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, camera->rotation, 1e-2f);
    EXPECT_FLOAT_EQ(camera->targetFieldOfView, 48);
    EXPECT_NEAR(camera->cam->fieldOfView, 48, 1e-2f);
    EXPECT_FALSE(mirrors().activeSelf());
}

// The top view trails a car at a steady speed by the same stretch whatever the speed (its pull grows
// with the speed), and by less once the car slows down, so the shipped framing must hold over that range.
TEST_F(CarCameraTest, TheShippedTopViewKeepsTheCarInTheMiddleOfTheViewAtEverySpeed) {
    struct Case {
        float kmh;
        float laneX;
        float slowsToKmh;  // after settling, the car drops to this speed (a crash), or keeps its own
    };
    // The lanes are 3.375 apart, at plus and minus 1.6875 and 5.0625. The scene is loaded once, so
    // each case starts from the speed and view the previous one left behind.
    const Case cases[] = {{20, 0, 20}, {150, 1.6875f, 150}, {345, -5.0625f, 345}, {200, 5.0625f, 40}, {40, -1.6875f, 345}};
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kmh) + " km/h to " + std::to_string(c.slowsToKmh) + " km/h, lane at x " +
                     std::to_string(c.laneX));
        // Changes just the lane and keeps the distance already driven, so the car does not jump
        // away from the camera along the road.
        engine::Vec3 at = car().transform().position();
        at.x = c.laneX;
        car().transform().setPosition(at);
        drive(c.kmh, 12);
        expectInMiddleOfView(0.5f);
        // While the speed changes the camera's stretch behind the car changes; the car stays well in view.
        for (int second = 0; second < 6; ++second) {
            // Checks after each 50 frames, so the view is measured during the change of speed and
            // not just once it has settled.
            drive(c.slowsToKmh, 1);
            expectInMiddleOfView(0.75f);
        }
    }
}

TEST_F(CarCameraTest, InBombModeTheTopViewKeepsTenUnitsOfDistance) {
    // Bomb mode reaches the scene through a stored preference, which therefore has to be written
    // before loading.
    load(carJson(), "", R"({"name": "handler", "components": [{"type": "KZ_GamePlayHandler"}]})",
         [&] { world.engine().preferences().setInt("SelectedModeIndex", 3); });
    runFollowing(12);
    EXPECT_FLOAT_EQ(camera->distance, 10);
    // Uses the literal 10 rather than the camera's field, so the position is checked independently
    // of the line above.
    expectNear(cameraAt(), {0, camera->height, 100 - topViewBehind(10)}, 1e-2f);
}

TEST_F(CarCameraTest, TheBriefingsSwitchCountGivesTheThirdPersonView) {
    load();
    frames(1);
    // The count is handed over through two statics: the value, and a flag asking the camera to
    // take it. The camera clears the flag, and the single debug message shows it took the count
    // once in 600 frames.
    CarCamera::switchcont = 1;
    CarCamera::calc_sctichcunt = true;
    runFollowing(12);
    EXPECT_FALSE(CarCamera::calc_sctichcunt);
    EXPECT_EQ(camera->cameraSwitchCount, 1);
    EXPECT_EQ(camera->cameraMode, CameraMode::TPS);
    EXPECT_EQ(std::count(world.debugs.begin(), world.debugs.end(), "switch count"), 1);
    // This is the car's third person point in the world: (3, 0.5 + 3.2, 100 - 8).
    expectNear(cameraAt(), {3, 3.7f, 92}, 1e-2f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, camera->rotation / 4, 1e-2f) << "a quarter of the top view's pitch";
    EXPECT_NEAR(camera->cam->fieldOfView, 60, 1e-2f);
}

TEST_F(CarCameraTest, ChangeCameraCyclesTopThirdPersonThirdPersonTop) {
    load();
    runFollowing(2);
    // Looked up by name, so the test also fails if the method is no longer registered with the
    // type.
    const engine::Method* change = CarCamera::Type.findMethod("ChangeCamera");
    ASSERT_NE(change, nullptr);
    // The count wraps at three, but counts 1 and 2 share a view, so the second change alters the
    // count and not the mode.
    const std::vector<std::pair<int, CameraMode>> expected = {
        {1, CameraMode::TPS}, {2, CameraMode::TPS}, {0, CameraMode::Top}, {1, CameraMode::TPS}};
    for (const auto& [count, mode] : expected) {
        change->invoke(*camera);
        frames(1);
        EXPECT_EQ(camera->cameraSwitchCount, count);
        EXPECT_EQ(camera->cameraMode, mode) << "at count " << count;
    }
}

TEST_F(CarCameraTest, TheCarsCameraKeyChangesTheViewOncePerPress) {
    load();
    runFollowing(2);
    // A reference to the engine's own list: assigning to it presses keys, and the next frame
    // empties it.
    auto& keys = world.engine().input().keysPressed;
    const int before = camera->cameraSwitchCount;
    keys = {"c"};  // key names in any case
    frames(1);
    EXPECT_EQ(camera->cameraSwitchCount, (before + 1) % 3);
    EXPECT_TRUE(keys.empty()) << "a press lasts one frame";
    frames(1);
    EXPECT_EQ(camera->cameraSwitchCount, (before + 1) % 3);
    keys = {"Space"};
    frames(1);
    EXPECT_EQ(camera->cameraSwitchCount, (before + 1) % 3) << "not the camera key";
    // The new key works in the very next frame, so the camera must not keep a copy of the key from
    // when it took the car.
    car().getComponent<vehicle::VehicleController>()->cameraKey = "V";
    keys = {"V"};
    frames(1);
    EXPECT_EQ(camera->cameraSwitchCount, (before + 2) % 3) << "the key the car is configured with";
}

TEST_F(CarCameraTest, ACarWithoutThirdPersonPointFallsBackToTheTopView) {
    struct Case {
        int count;
        int countAfterOneFrame;
        CameraMode modeAfterOneFrame;
    };
    load(carJson(true, false));
    runFollowing(2);
    // Counts 1 and 2 drop to the top view in one frame. Count 0 with a third person mode first
    // moves to 2, from where the second case shows that one more frame reaches the top view.
    for (const Case c : {Case{1, 0, CameraMode::Top}, Case{2, 0, CameraMode::Top}, Case{0, 2, CameraMode::TPS}}) {
        SCOPED_TRACE("switch count " + std::to_string(c.count));
        // Set anew for each case, because the case before may have left the camera in the top
        // view.
        camera->cameraMode = CameraMode::TPS;
        camera->cameraSwitchCount = c.count;
        frames(1);
        EXPECT_EQ(camera->cameraSwitchCount, c.countAfterOneFrame);
        EXPECT_EQ(camera->cameraMode, c.modeAfterOneFrame);
    }
}

TEST_F(CarCameraTest, TheFirstPersonViewSitsOnTheHoodAndShowsTheMirrors) {
    // Count 2 is the last of the cycle, so the single ChangeCamera() below wraps to 0 and the top
    // view.
    load(carJson(), R"(, "cameraMode": "FPS", "cameraSwitchCount": 2)");
    runFollowing(6);
    EXPECT_EQ(camera->cameraMode, CameraMode::FPS);
    // The hood point is at (3, 1.75, 100.9). The tight tolerance asks for a camera fixed to it,
    // not one still easing towards it.
    expectNear(cameraAt(), car().find("hood camera")->transform().position(), 1e-5f);
    EXPECT_TRUE(mirrors().activeSelf());
    EXPECT_NEAR(camera->cam->fieldOfView, 65, 1e-2f);

    camera->ChangeCamera();
    frames(2);
    EXPECT_EQ(camera->cameraMode, CameraMode::Top);
    EXPECT_FALSE(mirrors().activeSelf());
}

TEST_F(CarCameraTest, TheAudioListenerMovesToAChildKeptLevelWithTheCar) {
    load();
    runFollowing(3);
    EXPECT_EQ(camera->object().getComponent<engine::AudioListener>(), nullptr) << "taken off the camera";
    ASSERT_NE(camera->audioListener, nullptr);
    EXPECT_EQ(camera->audioListener->parent(), &camera->object());
    EXPECT_EQ(camera->audioListener->name(), "Audio Listener");
    EXPECT_TRUE(camera->audioListener->getComponent<engine::AudioListener>()->isActiveAndEnabled());
    const engine::Vec3 at = cameraAt();
    // The listener takes its x from the car and its height and depth from the camera, so sound
    // stays centred on the car's lane.
    expectNear(camera->audioListener->transform().position(), {3, at.y, at.z}, 1e-4f);
}

TEST_F(CarCameraTest, TheSpawnedCarBecomesTheTarget) {
    load("");
    frames(1);
    engine::Object& spawned = world.engine().createObject("PlayerCar5(Clone)");
    engine::Object& hood = world.engine().createObject("hood camera", &spawned);
    engine::Object& third = world.engine().createObject("third person camera", &spawned);
    auto& body = spawned.addComponent<physics::RigidBody>();
    spawned.addComponent<vehicle::VehicleController>();
    // Children and components are added before the event, as the checks follow without a frame in
    // between: the camera must look them all up while handling it.
    game::KZ_GamePlayHandler::OnPlayerSpawned.raise(spawned);
    EXPECT_EQ(camera->playerCar, &spawned);
    EXPECT_EQ(camera->playerRigid, &body);
    EXPECT_EQ(camera->hoodCam, &hood);
    EXPECT_EQ(camera->tpsCam, &third);
    EXPECT_EQ(camera->mirrors, &mirrors()) << "found even while hidden";
}

TEST_F(CarCameraTest, TheSpeedFollowsTheCarsRigidBodyInKilometresPerHour) {
    load();
    physics::RigidBody& body = carBody();
    EXPECT_EQ(camera->playerRigid, &body);
    body.setVelocity({0, 0, 10});
    frames(1);
    const float start = camera->speed;
    frames(1);
    // Each frame closes 3% of the gap to the body's speed, and 10 m/s is 36 km/h. From a
    // standstill the first step would be 1.08.
    EXPECT_NEAR(camera->speed, start + (36 - start) * 0.03f, 1e-4f);
    // After 400 frames 0.97^400 of the gap is left, about 0.000005, well inside the tolerance.
    frames(400);
    EXPECT_NEAR(camera->speed, 36, 1e-2f);
}

TEST_F(CarCameraTest, WithoutPullOrWithoutTimeTheCameraStaysPut) {
    load();
    runFollowing(3, 0);
    const engine::Vec3 still = cameraAt();
    frames(20);
    EXPECT_TRUE(std::isfinite(cameraAt().x) && std::isfinite(cameraAt().z));
    expectNear(cameraAt(), still, 1e-4f);

    // Now there is pull but no time, so the two reasons for standing still are tested apart.
    carBody().setVelocity({0, 0, 40});
    world.engine().setTimeScale(0);
    frames(20);
    expectNear(cameraAt(), still, 1e-4f);
}

TEST_F(CarCameraTest, AfterACrashTheCameraOnlyDriftsOnAtFullSpeed) {
    load();
    runFollowing(3);
    car().transform().setPosition({3, 0.5f, 100});
    game::KZ_GamePlayHandler::OnPlayerCrashed.raise();
    EXPECT_TRUE(camera->gameover);
    // Sets the last follow step by hand, so the drift has a known length of 0.5 units a frame
    // along the road.
    camera->currentT = 0.5f;
    const engine::Vec3 at = cameraAt();
    frames(1);
    expectNear(cameraAt(), at + engine::Vec3{0, 0, 0.5f});
    frames(1);
    expectNear(cameraAt(), at + engine::Vec3{0, 0, 1.0f});  // the drift keeps its last step

    // At half speed the drift stops altogether instead of being halved.
    world.engine().setTimeScale(0.5f);
    frames(3);
    expectNear(cameraAt(), at + engine::Vec3{0, 0, 1.0f});
}

TEST_F(CarCameraTest, ADestroyedCameraHearsNoMoreEvents) {
    load();
    frames(1);
    world.engine().destroy(camera->object());
    frames(1);
    engine::Object& spawned = world.engine().createObject("PlayerCar3(Clone)");
    game::KZ_GamePlayHandler::OnPlayerSpawned.raise(spawned);
    game::KZ_GamePlayHandler::OnPlayerCrashed.raise();
    // Nothing else in this scene listens to the two events, so an empty list proves the camera
    // removed its own handlers.
    EXPECT_TRUE(game::KZ_GamePlayHandler::OnPlayerSpawned.empty());
    EXPECT_TRUE(game::KZ_GamePlayHandler::OnPlayerCrashed.empty());
}

}  // namespace
