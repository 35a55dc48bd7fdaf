/*
 * Gives main-menu tests an engine that runs on a small set of assets written to a temporary
 * folder. FrontendAssets writes the scenes, build list, car templates and settings; FrontendEngine
 * derives from it first and from the test engine second, so the files exist before the engine
 * opens the folder. A test makes a FrontendEngine, stores the preferences the menu should find,
 * calls start(), then drives frames and looks objects up by path. What the game tells its host
 * gathers in the shared recording host until takeReports() empties it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GameTestEngine.hpp"
#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/ui/Text.hpp"

namespace frontendtest {

/// Three test cars: one free, one marked unlocked, one for sale at 3000.
inline const char* const carList = R"({
  "type": "KZ_PlayerCars",
  "fields": {"cars": [
    {"playerCar": {"template": "TestCarA"}, "price": 0},
    {"playerCar": {"template": "TestCarB"}, "price": 25000, "unlocked": true},
    {"playerCar": {"template": "TestCarC"}, "price": 3000}
  ]}
})";

// The flag is spliced in as a bare JSON true or false, without quotes, and the closing braces end
// first the fields and then the asset itself.
inline std::string settings(bool testingMoney) {
    return std::string(R"({"type": "KZ_VelostraProperties", "fields": {
        "mainMenuClips": ["menu music"], "gameplayClips": ["gameplay music 1"], "_1MMoneyForTesting": )") +
           (testingMoney ? "true" : "false") + "}}";
}

/// The main menu as the real scene lays it out, with only what the menu component touches.
inline const char* const menuScene = R"({"objects": [
  {"name": "HostMessageReceiver", "components": [{"type": "ReciveAndroidMsgUtil"}, {"type": "SendMsgAndroidUtil"}]},
  {"name": "menu", "components": [{"type": "KZ_MainMenuHandler",
      "mainmanu": "main manue", "carSelectionMenu": "car selection", "sliderCanvas": "Slider",
      "sliderLevel": "Slider/level slider", "optionsMenu": "Options", "sceneSelectionMenu": "scene selection",
      "modsSelectionMenu": "mods", "coinsMenu": "coins", "creditsMenu": "credits",
      "loadingScreen": "loading screen", "loadingBar": "loading screen/bar",
      "garage": "garage", "garageCamera": "garage camera", "mainmanuEnvironment": "backdrop",
      "mainmanuCamera": "title camera", "currencygameobject": "currency", "stripes": "stripes",
      "currency": "currency/value", "currency2": "coins/value",
      "buyCarButton": "car selection/buy", "selectCarButton": "car selection/select",
      "modCarPanel": "car selection/mods panel", "carSpawnLocation": "garage/spot",
      "noOftrubo": "car selection/turbos", "noOfmesiles": "car selection/missiles", "noOfmkills": "car selection/mkills",
      "noofturbo2": "Slider/turbos", "noofmesiles2": "Slider/missiles", "noofmkills2": "Slider/mkills",
      "car0pannel": "car selection/car 0", "car1pannel": "car selection/car 1",
      "car2pannel": "car selection/car 2", "car3pannel": "car selection/car 3",
      "bestScoreOneWay": "mods/one way", "bestScoreTwoWay": "mods/two way",
      "bestScoreTimeLeft": "mods/time attack", "bestScoreBomb": "mods/bomb",
      "turnON": "Options/music on", "turnOFF": "Options/music off", "backgroundmusic": "background music"}]},
  {"name": "main manue"},
  {"name": "car selection", "active": false, "children": [
    {"name": "buy", "children": [{"name": "label", "components": [{"type": "Text", "text": "BUY"}]}]},
    {"name": "select"}, {"name": "mods panel"},
    {"name": "turbos", "components": [{"type": "Text"}]},
    {"name": "missiles", "components": [{"type": "Text"}]},
    {"name": "mkills", "components": [{"type": "Text"}]},
    {"name": "car 0"}, {"name": "car 1"}, {"name": "car 2"}, {"name": "car 3"}]},
  {"name": "Slider", "active": false, "children": [
    {"name": "level slider"},
    {"name": "turbos", "components": [{"type": "Text"}]},
    {"name": "missiles", "components": [{"type": "Text"}]},
    {"name": "mkills", "components": [{"type": "Text"}]}]},
  {"name": "Options", "active": false, "children": [{"name": "music on"}, {"name": "music off"}]},
  {"name": "scene selection", "active": false},
  {"name": "mods", "active": false, "children": [
    {"name": "one way", "children": [{"name": "label", "components": [{"type": "Text"}]}]},
    {"name": "two way", "children": [{"name": "label", "components": [{"type": "Text"}]}]},
    {"name": "time attack", "children": [{"name": "label", "components": [{"type": "Text"}]}]},
    {"name": "bomb", "children": [{"name": "label", "components": [{"type": "Text"}]}]}]},
  {"name": "coins", "active": false, "children": [{"name": "value", "components": [{"type": "Text"}]}]},
  {"name": "credits", "active": false},
  {"name": "loading screen", "active": false, "children": [{"name": "bar", "components": [{"type": "Slider"}]}]},
  {"name": "garage", "active": false, "children": [{"name": "spot", "position": [50, 0, 3], "rotation": [0, 90, 0]}]},
  {"name": "garage camera", "active": false},
  {"name": "backdrop"},
  {"name": "title camera"},
  {"name": "currency", "active": false, "children": [{"name": "value", "components": [{"type": "Text"}]}]},
  {"name": "stripes", "active": false},
  {"name": "background music", "components": [{"type": "AudioSource", "clip": "menu music", "loop": true}]}
]})";

/// An empty gameplay scene, so that launches have somewhere to go.
inline const char* const emptyScene = R"({"objects": [{"name": "gameplay placeholder"}]})";

/// The test's asset folder, written before the engine that reads it is made, and its host.
class FrontendAssets {
public:
    // Entry i of the list becomes build index i, and an empty or missing entry gets a default.
    // With one scene given, that scene is index 0 and indices 1 to 4 hold the empty gameplay
    // scene. The list is taken by value because it is padded and filled in here.
    FrontendAssets(std::vector<std::string> scenes, bool testingMoney) {
        // Pads a short list with empty strings up to five entries; entries past the fifth are
        // dropped.
        scenes.resize(5);
        std::string buildList = R"({"scenes": [)";
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // Index 0 is named MainScene and index 2, for example, Gameplay2, stored as
            // scenes/Gameplay2.json.
            const std::string name = i == 0 ? "MainScene" : "Gameplay" + std::to_string(i);
            if (scenes[i].empty()) scenes[i] = i == 0 ? menuScene : emptyScene;
            write("scenes/" + name + ".json", scenes[i]);
            // The separator goes before each entry except the first, which keeps the JSON array
            // free of a trailing comma.
            buildList += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "file": "scenes/)" + name +
                         R"(.json"})";
        }
        write("scenes/build.json", buildList + "]}");
        // These names have to match the templates named in carList. They are also the start of the
        // cloned cars' names, and so of the preference keys the tests read, such as
        // "TestCarA(Clone)Owned".
        for (std::string car : {"TestCarA", "TestCarB", "TestCarC"})
            write("templates/" + car + ".json", R"({"name": ")" + car + R"(", "components": [{"type": "Mesh"}]})");
        write("KZ_Assets/KZ_PlayerCars.json", carList);
        write("KZ_Assets/KZ_VelostraProperties.json", settings(testingMoney));
    }

    // Usable in the initialiser list of FrontendEngine, because this base is complete by the time
    // the next one is built.
    std::filesystem::path assetRoot() const { return folder_.path(); }
    /// Writes a file below the asset folder.
    void write(const std::string& relativePath, const std::string& text) {
        gametest::writeFile(folder_.path(), relativePath, text);
    }

    // The engine is given this object's address. Bases are destroyed in reverse order, so the
    // engine goes first and the host and the folder outlive it.
    gametest::RecordingHost host;

private:
    // Members are initialised before the constructor's body runs, so the folder is there for the
    // writes in it although it is declared last.
    engine::TemporaryFolder folder_{"velostra-game"};
};

/// An engine whose assets hold the test menu as build index 0 and placeholders as 1 to 4; scenes
/// given to the constructor replace them.
class FrontendEngine : public FrontendAssets, public gametest::GameTestEngine {
public:
    // The order of the base classes, not of this list, decides what is built first. Swapping the
    // bases would call assetRoot() on an object not yet constructed.
    explicit FrontendEngine(std::vector<std::string> scenes = {}, bool testingMoney = false)
        : FrontendAssets(std::move(scenes), testingMoney), GameTestEngine(assetRoot()) {
        // Has to happen before start(), since loading the menu already sends a report.
        engine().setHostBridge(&host);
    }

    /// Loads a scene as if the process had started there.
    void start(int buildIndex = 0) {
        // A failed ASSERT leaves only this function, so the calling test goes on after it. The
        // last logged error is added to the message to show why the load failed.
        ASSERT_TRUE(engine().loadSceneNow(buildIndex)) << (errors.empty() ? "" : errors.back());
    }

    engine::Object& object(const std::string& path) { return gametest::objectAt(engine(), path); }
    // Counts the parents too: a button switched on below a hidden screen gives false. Tests that
    // mean the object's own switch call activeSelf() instead.
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    // A missing Text component yields a marker string, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string text(const std::string& path) {
        auto* text = object(path).getComponent<engine::Text>();
        return text ? text->text : "(no text)";
    }
    // Tests that must tell a key never written from a stored number ask hasKey() on the
    // preferences instead.
    int pref(const std::string& key) { return engine().preferences().getInt(key); }
    // Call it before start() for values the menu reads while it starts, such as the selected car
    // or the music key.
    void setPref(const std::string& key, int value) { engine().preferences().setInt(key, value); }
    /// An answer of the host application, delivered as the host's texts are: at the next frame.
    void hostAnswers(const std::string& method, const std::string& text) {
        // The receiver is found by the name menuScene gives it. The frame that delivers the text
        // is a full one, so the menu's own per-frame work runs as well.
        engine().postMessage("HostMessageReceiver", method, text);
        frames(1);
    }
    /// The reports sent so far, then forgotten.
    std::vector<std::string> takeReports() { return std::exchange(host.reports, {}); }
};

}  // namespace frontendtest
