/*
 * Tests car modifications in the garage: upgrade levels, wheels, paint and the siren. Each test
 * may seed preferences, then car() loads a garage with one car made from a template, and the
 * modification component applies what was stored. Further changes go through that component, and
 * the results are read from the vehicle controller, the meshes, the siren objects and the
 * preferences. Preference keys start with the car's name, which is why the templates give each car
 * its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTestEngine.hpp"
#include "engine/scene/Mesh.hpp"
#include "game/frontend/KZ_ModApplier.hpp"
#include "game/frontend/scrip_disabler.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

using game::KZ_ModApplier;

// A car like the game's: 200 km/h, steering 10 degrees at speed, brakes 1000; its maxima 250, 20, 3000.
// `lights` says whether it has its two headlights and two brake lights.
std::string carTemplate(const std::string& name, bool lights) {
    // Just the controller's lists differ. The four lamp objects exist in both cars, but the dark
    // one refers to a single headlight and no brake light.
    const std::string lamps = lights ? R"("headLights": ["CAR/head l", "CAR/head r"], "brakeLights": ["CAR/brake l", "CAR/brake r"],)"
                                     : R"("headLights": ["CAR/head l"], "brakeLights": [],)";
    std::string text = R"({"name": "CAR", "components": [
        {"type": "Mesh", "shape": "Car", "color": [0.8, 0.1, 0.1, 1]},
        {"type": "RigidBody"},
        {"type": "VehicleController", "maxSpeed": 200, "highSpeedSteerAngle": 10, "brakeTorque": 1000, )" + lamps + R"(
         "wheelModels": ["CAR/wheel"]},
        {"type": "KZ_ModApplier", "maxUpgradeSpeed": 250, "maxUpgradeHandling": 20, "maxUpgradeBrake": 3000}],
      "children": [
        {"name": "wheel", "components": [{"type": "Mesh", "shape": "Cylinder", "color": [0, 0, 0, 1]}]},
        {"name": "head l", "position": [-0.6, 0, 2], "components": [{"type": "Light"}]},
        {"name": "head r", "position": [0.6, 0, 2], "components": [{"type": "Light"}]},
        {"name": "brake l", "position": [-0.6, 0, -2], "components": [{"type": "Light"}]},
        {"name": "brake r", "position": [0.6, 0, -2], "components": [{"type": "Light"}]}]})";
    // Puts the car's name in place of every CAR. The search resumes at the replaced spot, so a
    // name containing CAR in capitals would loop for ever; LitCar and DarkCar are fine, and so is
    // the shape "Car", because case counts.
    for (std::size_t at = text.find("CAR"); at != std::string::npos; at = text.find("CAR", at)) text.replace(at, 3, name);
    return text;
}

class Shop : public testing::Test {
protected:
    // Writes everything except the garage scene, which car() adds once the test has picked a
    // template.
    void SetUp() override {
        write("scenes/build.json", R"({"scenes": [{"name": "Garage", "file": "scenes/Garage.json"}]})");
        write("templates/LitCar.json", carTemplate("LitCar", true));
        write("templates/DarkCar.json", carTemplate("DarkCar", false));
        write("templates/Rim.json", R"({"name": "Rim", "components": [{"type": "Mesh", "shape": "Sphere", "color": [1, 0.8, 0, 1]}]})");
        write("templates/Siren.json", R"({"name": "Siren", "children": [
            {"name": "red", "components": [{"type": "Light"}]}, {"name": "blue", "components": [{"type": "Light"}]}]})");
        write("KZ_Assets/KZ_Wheels.json", R"({"type": "KZ_Wheels", "fields": {"wheels": [
            {"wheel": {"template": "Rim"}, "unlocked": true, "price": 0}, {"wheel": {"template": "Rim"}, "price": 100}]}})");
        write("KZ_Assets/KZ_VelostraProperties.json", R"({"type": "KZ_VelostraProperties", "fields": {
            "attachableSiren": {"template": "Siren"}, "_defaultBodyColor": [0, 0, 0, 0]}})");
    }
    void write(const std::string& path, const std::string& text) { game.writeAsset(path, text); }
    /// The garage with one car of that template, created.
    KZ_ModApplier& car(const std::string& templateName) {
        write("scenes/Garage.json", R"({"objects": [{"template": ")" + templateName + R"("}]})");
        // EXPECT is used because ASSERT needs a function returning void. Stored modifications are
        // read during this load, so preferences must be set before car() is called.
        EXPECT_TRUE(game.engine().loadSceneNow(0)) << (game.errors.empty() ? "" : game.errors.back());
        return *game.engine().findComponent<KZ_ModApplier>();
    }
    vehicle::VehicleController& controllerOf(KZ_ModApplier& applier) { return *applier.controller(); }
    engine::Preferences& preferences() { return game.engine().preferences(); }

    gametest::GameTestEngine game;
};

TEST_F(Shop, EachLevelTakesItsFifthOfTheWayFromTheDefaultsToTheMaxima) {
    KZ_ModApplier& applier = car("LitCar");
    vehicle::VehicleController& controller = controllerOf(applier);
    // The defaults must be the car's own figures, since every level is worked out from them.
    // Otherwise the checks below would mean nothing, so the test stops here.
    ASSERT_FLOAT_EQ(applier.defMaxSpeed, 200);
    // One level is a fifth of the gap between default and maximum: (250 - 200) / 5 = 10 km/h. In
    // the same way steering gains (20 - 10) / 5 = 2 degrees and the brakes (3000 - 1000) / 5 =
    // 400.
    const float speeds[] = {200, 210, 220, 230, 240, 250};
    for (int level = 0; level <= 5; ++level) {
        applier.setSpeedLevel(level);
        applier.setHandlingLevel(level);
        applier.setBrakeLevel(level);
        // The controller's figures are checked after this call, which applies the levels set
        // above.
        applier.UpdateStats();
        EXPECT_FLOAT_EQ(controller.maxSpeed, speeds[level]) << "level " << level;
        EXPECT_FLOAT_EQ(controller.highSpeedSteerAngle, 10 + 2.0f * level) << "level " << level;
        EXPECT_FLOAT_EQ(controller.brakeTorque, 1000 + 400.0f * level) << "level " << level;
    }
    EXPECT_EQ(preferences().getInt("LitCarSpeedLevel"), 5);
    EXPECT_EQ(preferences().getInt("LitCarBrakeLevel"), 5);
}

TEST_F(Shop, LevelSixIsRefusedAndADamagedSavedLevelIsBroughtIntoRange) {
    preferences().setInt("LitCarSpeedLevel", 9);
    preferences().setInt("LitCarHandlingLevel", -3);
    KZ_ModApplier& applier = car("LitCar");
    // A stored level outside 0 to 5 is moved to the nearer end: 9 becomes 5 and -3 becomes 0.
    EXPECT_EQ(applier.speedLevel(), 5);
    EXPECT_EQ(applier.handlingLevel(), 0);
    applier.setBrakeLevel(4);
    // Unlike a stored level, one passed to the setter is not brought into range: 6 is ignored and
    // the level stays at 4 instead of rising to 5.
    applier.setBrakeLevel(6);
    EXPECT_EQ(applier.brakeLevel(), 4);
}

TEST_F(Shop, StoredModificationsAreLoadedAndAppliedWhenTheCarIsCreated) {
    preferences().setInt("LitCarSpeedLevel", 2);
    preferences().setInt("LitCarSelectedWheel", 1);
    preferences().setInt("LitCarSiren", 1);
    const float blue[] = {0, 0, 1, 1};
    preferences().setFloatArray("LitCarBodyColor", blue);
    KZ_ModApplier& applier = car("LitCar");
    // Two levels of 10 km/h on top of 200. The test never calls UpdateStats(), so creating the car
    // must have applied them.
    EXPECT_FLOAT_EQ(controllerOf(applier).maxSpeed, 220);
    EXPECT_EQ(applier.wheelIndex, 1);
    // The rim and the paint show on the car at once.
    auto* wheel = applier.object().find("wheel")->getComponent<engine::Mesh>();
    // The template's wheel is a black cylinder, so both the shape and the colour must have come
    // from the rim at index 1.
    EXPECT_EQ(wheel->shape, engine::MeshShape::Sphere);
    EXPECT_EQ(wheel->color, (engine::Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(applier.object().getComponent<engine::Mesh>()->color, (engine::Color{0, 0, 1, 1}));
    // Bought but not switched on: the siren exists, off.
    ASSERT_TRUE(applier.attachedFrontSiren);
    // Owning the siren and having it on are stored apart: LitCarSiren is set here,
    // LitCarSirenAttached is not.
    EXPECT_FALSE(applier.attachedFrontSiren->activeSelf());
}

TEST_F(Shop, WithoutAColourChosenTheCarKeepsItsOwnPaint) {
    KZ_ModApplier& applier = car("LitCar");
    // This is the template's own colour; with no stored LitCarBodyColor the paint must be left
    // alone.
    EXPECT_EQ(applier.object().getComponent<engine::Mesh>()->color, (engine::Color{0.8f, 0.1f, 0.1f, 1}));
}

TEST_F(Shop, TheSirenStandsBesideTheLampsOutwardsAndSwitches) {
    KZ_ModApplier& applier = car("LitCar");
    // Stands for the purchase. ToggleSiren() then switches the siren on, and a second call
    // switches it off again.
    applier.isSirenPurchased = true;
    applier.UpdateStats();
    applier.ToggleSiren();
    ASSERT_TRUE(applier.attachedFrontSiren);
    ASSERT_TRUE(applier.attachedRearSiren);
    EXPECT_EQ(applier.attachedFrontSiren->name(), "Front Siren Lights");
    EXPECT_EQ(applier.attachedFrontSiren->parent(), &applier.object());
    ASSERT_EQ(applier.attachedFrontSiren->childCount(), 2u);
    ASSERT_EQ(applier.attachedRearSiren->childCount(), 2u);
    // The car stands unturned at the origin: right is +x.
    EXPECT_NEAR(applier.attachedFrontSiren->child(0).transform().position().x, -0.85f, 1e-4f);
    // The headlights sit at x = -0.6 and 0.6, so each siren light stands 0.25 further out: 0.6 +
    // 0.25 = 0.85.
    EXPECT_NEAR(applier.attachedFrontSiren->child(1).transform().position().x, 0.85f, 1e-4f);
    // The rear pair takes its place along the car from the brake lights, which are at z = -2.
    EXPECT_NEAR(applier.attachedRearSiren->child(1).transform().position().z, -2, 1e-4f);
    EXPECT_TRUE(applier.attachedFrontSiren->activeSelf());
    EXPECT_EQ(preferences().getInt("LitCarSirenAttached"), 1);
    applier.ToggleSiren();
    EXPECT_FALSE(applier.attachedFrontSiren->activeSelf());
    EXPECT_FALSE(applier.attachedRearSiren->activeSelf());
    EXPECT_EQ(preferences().getInt("LitCarSirenAttached"), 0);
}

TEST_F(Shop, ACarWithoutTwoHeadlightsAndTwoBrakeLightsGetsNoSiren) {
    KZ_ModApplier& applier = car("DarkCar");
    applier.isSirenPurchased = true;
    applier.UpdateStats();
    // With too few lamps to place it by, the siren is not created, the attached flag stays false
    // and an error is logged.
    applier.ToggleSiren();
    EXPECT_FALSE(applier.attachedFrontSiren);
    EXPECT_FALSE(applier.isSirenAttached);
    EXPECT_THAT(game.errors, testing::Contains(testing::HasSubstr("Vehicle is missing headlights or brakelights!")));
    // The purchase is still saved, even though this car cannot show the siren.
    EXPECT_EQ(preferences().getInt("DarkCarSiren"), 1);
}

}  // namespace
