/*
 * Checks the shipped scenes, car templates and settings assets against what the game looks up in
 * them by path, name or type. GameplaySceneTest loads each gameplay scene, build indices 1 to 4,
 * in a fresh MatchWorld and inspects the loaded objects, in two cases after running frames. The
 * settings tests read the assets through their accessors without loading a scene. The last tests
 * load the shipped data as a whole, then feed in implausible figures to see them refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "engine/AssetFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/LoadError.hpp"
#include "engine/Resources.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/core/coinSystem.hpp"
#include "game/core/scoreManager.hpp"
#include "game/settings/KZ_PlayerCars.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/settings/KZ_Wheels.hpp"
#include "physics/RigidBody.hpp"
#include "tests/game/MatchWorld.hpp"
#include "vehicle/VehicleController.hpp"

namespace {

using gametest::GameTestEngine;
using gametest::MatchWorld;

// The parameter is the scene's build index, and each test gets its own world.
class GameplaySceneTest : public testing::TestWithParam<int> {
protected:
    MatchWorld match;
};

// Every object the match components and later features look up by path or name.
TEST_P(GameplaySceneTest, HoldsEveryObjectTheMatchLooksUp) {
    match.load(GetParam());
    EXPECT_EQ(match.engine().activeSceneName(), "Gameplay" + std::to_string(GetParam()));
    for (const char* path : {
             "KZ_GameplayCanvas/gameplay items/time/time value",
             "KZ_GameplayCanvas/gameplay items/side pannel/player health",
             "KZ_GameplayCanvas/gameplay items/side pannel/player ammo",
             "KZ_GameplayCanvas/ammo upgrade dialogue",
             "KZ_GameplayCanvas/ammo ended warning",
             "KZ_GameplayCanvas/radial bar shield",
             "KZ_GameplayCanvas/radial bar turbo",
         }) {
        EXPECT_NE(match.engine().findPath(path), nullptr) << path;
    }
    EXPECT_TRUE(match.object("KZ_GameplayCanvas").hasTag("gameplay canvas"));
    EXPECT_NE(match.object("KZ_GameplayCanvas/gameplay items/time/time value").getComponent<engine::Text>(), nullptr);
    // Searched by bare name, with hidden objects included, so where in the scene the object sits
    // does not matter.
    engine::Object* music = match.engine().findByName("background music", true);
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->getComponent<engine::AudioSource>(), nullptr);
    EXPECT_NE(engine::Camera::main(match.engine()), nullptr);
}

TEST_P(GameplaySceneTest, WiresTheMatchCoreToItsScreens) {
    match.load(GetParam());
    const auto& handler = match.component<game::KZ_GamePlayHandler>();
    const auto& referee = match.component<game::scoreManager>();
    const auto& purse = match.component<game::coinSystem>();
    // Compared with the named object's own canvas, since a reference to some other canvas would
    // also be non-null.
    EXPECT_EQ(handler.gameplayCanvas, match.object("KZ_GameplayCanvas").getComponent<engine::Canvas>());
    EXPECT_NE(handler.spawnLocation, nullptr);
    EXPECT_NE(handler.loadingScreen, nullptr);
    EXPECT_NE(handler.loadingScreen2, nullptr);
    EXPECT_NE(handler.loadingScreen3, nullptr);
    EXPECT_EQ(referee.gameplay_canvas, &match.object("KZ_GameplayCanvas"));
    EXPECT_NE(referee.gamewinn_canvas, nullptr);
    EXPECT_NE(referee.gameOver_canvas, nullptr);
    EXPECT_NE(referee.enemyKilled, nullptr);
    EXPECT_NE(purse.coinsText, nullptr);
    EXPECT_NE(purse.tiktik, nullptr);
    // The win and game-over screens start hidden, the match screen shown.
    EXPECT_FALSE(referee.gamewinn_canvas->activeInHierarchy());
    EXPECT_FALSE(referee.gameOver_canvas->activeInHierarchy());
    EXPECT_TRUE(referee.gameplay_canvas->activeInHierarchy());
}

// A canvas switched off at the start would keep its screen invisible when the referee shows it.
TEST_P(GameplaySceneTest, TheEndScreensAreDrawnWhenShown) {
    match.load(GetParam());
    // One frame lets the components start, since a canvas could be switched off there as well as
    // in the scene data.
    match.frames(1);
    const auto& referee = match.component<game::scoreManager>();
    for (const engine::Object* screen : {referee.gamewinn_canvas.get(), referee.gameOver_canvas.get()}) {
        std::vector<engine::Canvas*> canvases;
        // The end screens are still hidden, so the search has to take in inactive objects. An
        // empty result is a failure too, or the loop below would pass with nothing to check.
        screen->getComponentsInChildren(canvases, true);
        EXPECT_FALSE(canvases.empty()) << screen->name();
        for (const engine::Canvas* canvas : canvases) EXPECT_TRUE(canvas->enabled()) << canvas->object().name();
    }
}

// Two of one would run the match twice: two briefings hide, show and report, two referees bank.
TEST_P(GameplaySceneTest, HoldsOneOfEachMatchComponent) {
    match.load(GetParam());
    // The types are compared by registered name, which covers component classes whose headers are
    // not included here.
    for (const char* type : {"levelInfo_pannelScript", "KZ_GamePlayHandler", "scoreManager", "coinSystem",
                             "KZ_OptionsHandler", "CarCamera", "KZ_RoadPooling", "SendMsgAndroidUtil",
                             "ReciveAndroidMsgUtil"}) {
        const auto& all = match.engine().components();
        // A component marked destroyed can still be in the engine's list, so it is left out of the
        // count.
        const auto count = std::count_if(all.begin(), all.end(), [type](const engine::Component* c) {
            return !c->destroyed() && c->type().name == type;
        });
        EXPECT_EQ(count, 1) << type;
    }
}

// Loaded without a level launch the kill target and the time limit are both 0: the win is scheduled
// first, and the game over that falls due with it does not run once time has stopped.
TEST_P(GameplaySceneTest, WithoutALaunchTheMatchIsWonAfterOneSecond) {
    match.load(GetParam());
    // A limit of 0 runs out in the first frame. The win is due after one second, which the 1.1
    // seconds below pass.
    match.frames(1);
    EXPECT_TRUE(game::coinSystem::timesUp);
    match.run(1.1f);
    EXPECT_TRUE(game::scoreManager::isGamewin);
    EXPECT_FALSE(game::scoreManager::isgameover);
    EXPECT_EQ(match.reportCount("OpenGameWinn"), 1);
    EXPECT_EQ(match.reportCount("OpenGameOver"), 0);
}

INSTANTIATE_TEST_SUITE_P(BuildIndices, GameplaySceneTest, testing::Values(1, 2, 3, 4));

TEST(GameplayScenes, DifferInScenery) {
    std::set<game::DayOrNight> lighting;
    std::set<std::tuple<float, float, float>> skies;
    // A new world for each scene, so nothing left by one can count for the next.
    for (int index = 1; index <= 4; ++index) {
        MatchWorld match;
        match.load(index);
        lighting.insert(match.component<game::KZ_GamePlayHandler>().dayOrNight);
        const engine::Color sky = match.component<engine::Camera>().backgroundColor;
        skies.insert({sky.r, sky.g, sky.b});
    }
    // Lightings may repeat among the scenes as long as day and night both occur, but the four sky
    // colours must all differ.
    EXPECT_TRUE(lighting.contains(game::DayOrNight::Day));
    EXPECT_TRUE(lighting.contains(game::DayOrNight::Night)) << "a night scene switches the headlights on";
    EXPECT_EQ(skies.size(), 4u);
}

TEST(SettingsAssets, LoadWithTheirListsAndTheTestMoneyOff) {
    MatchWorld match;
    const auto* properties = game::KZ_VelostraProperties::Instance(match.engine());
    ASSERT_NE(properties, nullptr) << match.lastError();
    EXPECT_FALSE(properties->_1MMoneyForTesting);
    EXPECT_FALSE(properties->gameplayClips.empty());
    EXPECT_FALSE(properties->mainMenuClips.empty());
    EXPECT_NE(properties->explosionEffect, nullptr);
    EXPECT_NE(properties->trafficCarsLayer, 0);

    const auto* wheels = game::KZ_Wheels::Instance(match.engine());
    ASSERT_NE(wheels, nullptr) << match.lastError();
    EXPECT_FALSE(wheels->wheels.empty());
    for (const auto& wheel : wheels->wheels) EXPECT_NE(wheel.wheel, nullptr);
}

TEST(SettingsAssets, CarListNamesTheSpawnedCarsAsTheRampTruckLooksThemUp) {
    MatchWorld match;
    const auto* cars = game::KZ_PlayerCars::Instance(match.engine());
    // A settings asset that does not load gives a null Instance and a logged error, which the
    // message prints.
    ASSERT_NE(cars, nullptr) << match.lastError();
    ASSERT_EQ(cars->cars.size(), 4u);
    const char* names[] = {"PlayerCar1", "PlayerCar3", "PlayerCar5"};
    // Only the first three names are fixed, in list order. The fourth car is held just to a name
    // of its own by the count below: four cars and the bomb car give five distinct names.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cars->cars[i].playerCar->name(), names[i]);
    ASSERT_NE(cars->bombedVehicleForBombMode, nullptr);
    EXPECT_TRUE(cars->cars[0].unlocked);

    std::set<std::string> templates;
    for (const auto& car : cars->cars) templates.insert(car.playerCar->name());
    templates.insert(cars->bombedVehicleForBombMode->name());
    EXPECT_EQ(templates.size(), 5u);
}

TEST(SettingsAssets, EveryPlayerCarCarriesThePartsLaterFeaturesLookUp) {
    MatchWorld match;
    const auto* cars = game::KZ_PlayerCars::Instance(match.engine());
    ASSERT_NE(cars, nullptr) << match.lastError();
    // Borrowed from the car list, with the bomb car added so that it passes the same checks as the
    // four others.
    std::vector<const engine::Object*> templates;
    for (const auto& car : cars->cars) templates.push_back(car.playerCar.get());
    templates.push_back(cars->bombedVehicleForBombMode.get());
    for (const engine::Object* car : templates) {
        EXPECT_TRUE(car->hasTag("Player")) << car->name();
        EXPECT_NE(car->getComponent<vehicle::VehicleController>(), nullptr) << car->name();
        EXPECT_NE(car->getComponent<physics::RigidBody>(), nullptr) << car->name();
        // These are non-fatal checks, so one run reports all the missing parts of all the cars
        // instead of stopping at the first.
        for (const char* part : {"hood camera", "third person camera", "shield effect", "nitrous effect", "bullets instantiate position 1",
                                 "bullets instantiate position 2", "bullets instantiate position 3", "fire sound",
                                 "muzzle", "PaintableBody"}) {
            EXPECT_NE(car->find(part), nullptr) << car->name() << " has no " << part;
        }
    }
}

// Every figure the game's data gives lies within the plausible ranges the loader holds it to.
TEST(ShippedData, EverySceneTemplateAndSettingsAssetLoads) {
    MatchWorld match;
    engine::Engine& engine = match.engine();
    // Walks the folder, so a new template is covered without being listed here. The id is the file
    // name without its extension.
    for (const auto& file : std::filesystem::directory_iterator(gametest::gameAssets() / "templates")) {
        const std::string id = file.path().stem().string();
        EXPECT_NO_THROW(engine.resources().getTemplate(id)) << id;
    }
    for (const auto& file : std::filesystem::directory_iterator(gametest::gameAssets() / "KZ_Assets")) {
        const std::string path = "KZ_Assets/" + file.path().stem().string();
        EXPECT_NE(engine.resources().load(path), nullptr) << path << ": " << match.lastError();
    }
    for (int buildIndex = 0; buildIndex < 6; ++buildIndex) match.load(buildIndex);
}

// A car of 1e30 kg, or a car list's top speed of 1e30 km/h, used to load and drive on at NaN.
TEST(ShippedData, ImplausibleFiguresOfCarsAreRefusedNamingFileAndPlace) {
    // A bare test engine with its own temporary asset folder, so these broken files stand apart
    // from the shipped ones. They are written before engine() is first called.
    GameTestEngine world;
    // The collider's figures are plausible, so the refusal has to point at the second component,
    // /components/1, and at its mass.
    world.writeAsset("templates/Heavy.json", R"({"name": "Heavy", "components": [
        {"type": "BoxCollider", "size": [2, 1.4, 4.5]}, {"type": "RigidBody", "mass": 1e30}]})");
    world.writeAsset("templates/Flat.json", R"({"name": "Flat", "components": [{"type": "BoxCollider", "size": [2, -1, 4]}]})");
    world.writeAsset("KZ_Assets/KZ_PlayerCars.json", R"({"type": "KZ_PlayerCars", "fields": {"cars": [
        {"maxSpeed": 220}, {"maxSpeed": 1e30}]}})");
    // Asks the engine how it names a file in messages rather than spelling out the temporary
    // folder's path.
    const std::string heavy = world.engine().assetFiles().describe("templates/Heavy.json");
    const auto refusal = [&](const std::string& id) -> std::string {
        try {
            world.engine().resources().getTemplate(id);
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        // Returned when nothing was thrown; it holds none of the expected text, so the match fails
        // and shows that the template got through.
        return "loaded";
    };
    EXPECT_THAT(refusal("Heavy"), testing::HasSubstr(heavy + ": /components/1/mass: 1e+30 is not a "
                                                            "plausible mass in kilograms (0.01 to 100000)"));
    // Index 1 of the size is its second number, the -1; the positive numbers on either side pass.
    EXPECT_THAT(refusal("Flat"), testing::HasSubstr("templates/Flat.json: /components/0/size/1: -1 is not a plausible size"));
    // A refused settings asset does not throw to the caller as a template does: the accessor gives
    // null and the text goes to the error log.
    EXPECT_EQ(game::KZ_PlayerCars::Instance(world.engine()), nullptr);
    EXPECT_THAT(world.errors.back(), testing::HasSubstr("KZ_PlayerCars.json: /fields/cars/1/maxSpeed: 1e+30 is not a "
                                                       "plausible speed"));
}

}  // namespace
