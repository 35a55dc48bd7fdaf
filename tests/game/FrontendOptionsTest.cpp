/*
 * Follows player options from saved preferences to their effects: button labels, render quality,
 * display language and on-screen steering. The fixture writes a one-scene build to disk but loads
 * nothing, so a test can plant preferences first and then call load(), which brings up the scene
 * and runs one frame. After that, press() toggles a button through its component, and the test
 * reads back the preference, the label and the engine's state. Values meant to be picked up at
 * load have to be stored before load().
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestEngine.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/GameOptions.hpp"
#include "game/frontend/OptionButton.hpp"
#include "vehicle/SteerButton.hpp"

namespace {

using game::GameOption;

class Options : public testing::Test {
protected:
    // The "steering" parent starts inactive, so finding it active later proves that the saved
    // control scheme switched it on. Loading is left to load(), because some tests store
    // preferences in between.
    void SetUp() override {
        game.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Here", "file": "scenes/Here.json"}]})");
        game.writeAsset("scenes/Here.json", R"({"objects": [
          {"name": "controls", "components": [{"type": "Text"}, {"type": "OptionButton", "option": "ControllerType"}]},
          {"name": "graphics", "components": [{"type": "Text"}, {"type": "OptionButton", "option": "HQLights"}]},
          {"name": "bloom", "components": [{"type": "Text"}, {"type": "OptionButton", "option": "Bloom"}]},
          {"name": "flare", "components": [{"type": "Text"}, {"type": "OptionButton", "option": "LensFlare"}]},
          {"name": "language", "components": [{"type": "Text"}, {"type": "OptionButton", "option": "Language"}]},
          {"name": "scheme", "components": [{"type": "ControlSchemeSwitch", "screenSteering": "steering"}]},
          {"name": "steering", "active": false, "children": [
            {"name": "left", "components": [{"type": "SteerButton", "direction": -1}]},
            {"name": "right", "components": [{"type": "SteerButton", "direction": 1}]}]}]})");
    }
    // A failed ASSERT leaves only this helper: frame() is skipped and the failure is recorded, but
    // the calling test carries on with its next statement.
    void load() {
        ASSERT_TRUE(game.engine().loadSceneNow(0)) << (game.errors.empty() ? "" : game.errors.back());
        frame();
    }
    void frame() { game.engine().frame(1.0f / 60); }
    engine::Object& object(const std::string& path) { return gametest::objectAt(game.engine(), path); }
    std::string label(const std::string& path) { return object(path).getComponent<engine::Text>()->text; }
    void press(const std::string& path) { object(path).getComponent<game::OptionButton>()->Toggle(); }
    engine::Preferences& preferences() { return game.engine().preferences(); }
    const engine::RenderQuality& quality() { return game.engine().renderQuality(); }

    gametest::GameTestEngine game;
};

// No preference is stored here, so these are the defaults. Lamp glows start on while bloom and
// lens flare start off, which is why the first press of "graphics" below saves 0 and the others
// save 1.
TEST_F(Options, AFreshInstallHasKeysHighGraphicsAndNoImageEffects) {
    load();
    EXPECT_EQ(label("controls"), "KEYS / PAD");
    EXPECT_EQ(label("graphics"), "HIGH");
    EXPECT_EQ(label("bloom"), "OFF");
    EXPECT_EQ(label("flare"), "OFF");
    EXPECT_TRUE(quality().lampGlows);
    EXPECT_FALSE(quality().bloom);
    EXPECT_FALSE(quality().lensFlare);
    EXPECT_FALSE(object("steering").activeSelf());
}

TEST_F(Options, EachPressSavesTheOptionAndAppliesItAtOnce) {
    load();
    struct Case {
        const char* button;
        const char* key;
        int saved;
        const char* shown;
        // A plain function pointer, so the lambdas in the table can't capture the fixture; the
        // engine is handed in instead.
        bool (*applied)(engine::Engine&);
    };
    const Case cases[] = {
        {"graphics", "HQLights", 0, "LOW", [](engine::Engine& e) { return !e.renderQuality().lampGlows; }},
        {"bloom", "Bloom", 1, "ON", [](engine::Engine& e) { return e.renderQuality().bloom; }},
        {"flare", "LensFlare", 1, "ON", [](engine::Engine& e) { return e.renderQuality().lensFlare; }},
        {"controls", "ControllerType", 1, "SCREEN BUTTONS",
         [](engine::Engine& e) { return gametest::objectAt(e, "steering").activeSelf(); }},
        {"language", "Language", 1, "中文",
         [](engine::Engine& e) { return e.displayLanguage().shown == engine::Language::Chinese; }},
    };
    // The rows share one loaded scene and their changes pile up. By the end all five options are
    // away from their defaults, which the second round of presses relies on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        press(c.button);
        frame();
        // The fallback of -1 keeps a missing key apart from a saved 0, which matters for the
        // "graphics" row.
        EXPECT_EQ(preferences().getInt(c.key, -1), c.saved);
        EXPECT_EQ(label(c.button), c.shown);
        EXPECT_TRUE(c.applied(game.engine()));
    }
    // Pressed again, each goes back.
    for (const Case& c : cases) press(c.button);
    frame();
    EXPECT_TRUE(quality().lampGlows);
    EXPECT_FALSE(quality().bloom || quality().lensFlare);
    EXPECT_FALSE(object("steering").activeSelf());
    EXPECT_EQ(game.engine().displayLanguage().shown, engine::Language::English);
}

TEST_F(Options, TheLanguageIsTheSystemsUntilThePlayerChoosesOne) {
    struct Case {
        engine::Language system;
        int saved;  // -1: never chosen
        engine::Language shown;
        const char* label;
    };
    const Case cases[] = {
        {engine::Language::English, -1, engine::Language::English, "ENGLISH"},
        {engine::Language::Chinese, -1, engine::Language::Chinese, "中文"},
        {engine::Language::Chinese, 0, engine::Language::English, "ENGLISH"},
        {engine::Language::English, 1, engine::Language::Chinese, "中文"},
        {engine::Language::Chinese, 7, engine::Language::Chinese, "中文"},  // an unusable value reads as the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "system " << static_cast<int>(c.system) << ", saved " << c.saved);
        game.engine().displayLanguage().systemDefault = c.system;
        // The rows run on one engine, so a key stored by an earlier row would still count as the
        // player's choice. Deleting it keeps the -1 rows independent of their position in the
        // table.
        if (c.saved < 0) preferences().deleteKey("Language");
        else preferences().setInt("Language", c.saved);
        load();
        EXPECT_EQ(game.engine().displayLanguage().shown, c.shown);
        EXPECT_EQ(label("language"), c.label);
    }
    // A choice is saved; the system's language no longer matters.
    game.engine().displayLanguage().systemDefault = engine::Language::Chinese;
    // The last row left 7 behind. With no key and a Chinese system the scene comes up in Chinese,
    // so one press must switch to English and save 0; a toggle that took the missing key for 0
    // would save 1.
    preferences().deleteKey("Language");
    load();
    press("language");
    EXPECT_EQ(preferences().getInt("Language", -1), 0);
    EXPECT_EQ(game.engine().displayLanguage().shown, engine::Language::English);
    EXPECT_EQ(label("language"), "ENGLISH");
}

TEST_F(Options, SavedOptionsAreAppliedWhenASceneLoadsAndAnUnusableValueReadsAsTheDefault) {
    preferences().setInt("HQLights", 0);
    preferences().setInt("LensFlare", 1);
    // 7 is neither 0 nor 1. Treating any nonzero value as on would enable bloom, whereas the
    // default is off.
    preferences().setInt("Bloom", 7);
    preferences().setInt("ControllerType", 1);
    load();
    EXPECT_FALSE(quality().lampGlows);
    EXPECT_TRUE(quality().lensFlare);
    EXPECT_FALSE(quality().bloom);
    EXPECT_EQ(label("bloom"), "OFF");
    EXPECT_TRUE(object("steering").activeSelf());
}

TEST_F(Options, LiveSteeringButtonsAloneSteer) {
    load();
    EXPECT_FALSE(vehicle::SteerButton::steering(game.engine())) << "hidden buttons leave steering to the keys";
    press("controls");
    frame();
    EXPECT_EQ(vehicle::SteerButton::steering(game.engine()), 0.0f) << "shown but not pressed: straight ahead";
    object("steering/left").getComponent<vehicle::SteerButton>()->press();
    EXPECT_EQ(vehicle::SteerButton::steering(game.engine()), -1.0f);
    // The left button was never released, so both are held and their directions cancel: -1 + 1 =
    // 0.
    object("steering/right").getComponent<vehicle::SteerButton>()->press();
    EXPECT_EQ(vehicle::SteerButton::steering(game.engine()), 0.0f);
}

}  // namespace
