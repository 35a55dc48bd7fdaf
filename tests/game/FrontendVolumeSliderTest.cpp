/*
 * Checks the sliders that set the music and effects volumes. A level travels from the slider's
 * value or its buttons to a saved whole percent, then to the engine's sound mix as a fraction, and
 * a level saved elsewhere travels back to the slider. The fixture loads a scene with one slider
 * for each volume, and frame() gives the sliders their turn to carry a change across.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestEngine.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/SoundVolumes.hpp"
#include "game/frontend/VolumeSlider.hpp"

namespace {

using game::SoundVolume;
using game::SoundVolumes;

class VolumeSliders : public testing::Test {
protected:
    void SetUp() override {
        game.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Here", "file": "scenes/Here.json"}]})");
        // Only the music slider names a label, so the effects slider also covers the case without
        // one.
        game.writeAsset("scenes/Here.json", R"({"objects": [
          {"name": "music", "components": [{"type": "Slider"}, {"type": "VolumeSlider", "volume": "Music", "label": "music value"}]},
          {"name": "music value", "components": [{"type": "Text"}]},
          {"name": "effects", "components": [{"type": "Slider"}, {"type": "VolumeSlider", "volume": "Effects"}]}]})");
    }
    void load() {
        ASSERT_TRUE(game.engine().loadSceneNow(0)) << (game.errors.empty() ? "" : game.errors.back());
        frame();
    }
    void frame() { game.engine().frame(1.0f / 60); }
    engine::Object& object(const std::string& path) { return gametest::objectAt(game.engine(), path); }
    engine::Slider& bar(const std::string& path) { return *object(path).getComponent<engine::Slider>(); }
    game::VolumeSlider& slider(const std::string& path) { return *object(path).getComponent<game::VolumeSlider>(); }
    engine::Preferences& preferences() { return game.engine().preferences(); }
    const engine::SoundMix& mix() { return game.engine().soundMix(); }

    gametest::GameTestEngine game;
};

TEST_F(VolumeSliders, AFreshInstallPlaysBothAtFullAndSavesNothing) {
    load();
    EXPECT_FLOAT_EQ(bar("music").value, 100);
    EXPECT_FLOAT_EQ(bar("music").maxValue, 100);
    EXPECT_EQ(object("music value").getComponent<engine::Text>()->text, "100");
    EXPECT_FLOAT_EQ(mix().music, 1);
    EXPECT_FLOAT_EQ(mix().effects, 1);
    // Full volume is a default here, not a stored value: merely loading the scene must leave both
    // keys absent.
    EXPECT_FALSE(preferences().hasKey("MusicVolume"));
    EXPECT_FALSE(preferences().hasKey("EffectsVolume"));
}

// A drag moves the slider; the next frame saves the level (a whole percent) and applies it.
TEST_F(VolumeSliders, ADragAndTheButtonsSaveAndApplyTheirOwnLevelOnly) {
    load();
    // 42.6 is rounded to 43, which is stored, written back to the bar and the label, and divided
    // by 100 for the mix.
    bar("music").value = 42.6f;
    frame();
    EXPECT_EQ(preferences().getInt("MusicVolume", -1), 43);
    EXPECT_FLOAT_EQ(bar("music").value, 43) << "the slider shows what was saved";
    EXPECT_EQ(object("music value").getComponent<engine::Text>()->text, "43");
    EXPECT_FLOAT_EQ(mix().music, 0.43f);
    EXPECT_FLOAT_EQ(mix().effects, 1) << "the music slider moved the effects";

    // The buttons save and apply at once, with no frame between. Two presses take 100 down to 80,
    // ten a press; twelve up from there would make 200 and stop at 100.
    slider("effects").Softer();
    slider("effects").Softer();
    EXPECT_EQ(preferences().getInt("EffectsVolume", -1), 80);
    EXPECT_FLOAT_EQ(mix().effects, 0.8f);
    for (int i = 0; i < 12; ++i) slider("effects").Louder();
    EXPECT_EQ(preferences().getInt("EffectsVolume", -1), 100) << "louder than full";
    for (int i = 0; i < 12; ++i) slider("music").Softer();
    EXPECT_EQ(preferences().getInt("MusicVolume", -1), 0) << "softer than silent";
    EXPECT_FLOAT_EQ(mix().music, 0);
}

// Saved values from elsewhere (another screen's slider, a hand-edited file) show, out of range ones
// as the nearer end; a new scene applies them.
TEST_F(VolumeSliders, TheyShowTheSavedLevelsAsTheyChangeElsewhere) {
    preferences().setInt("MusicVolume", 250);
    preferences().setInt("EffectsVolume", -5);
    load();
    EXPECT_FLOAT_EQ(bar("music").value, 100);
    EXPECT_FLOAT_EQ(bar("effects").value, 0);
    EXPECT_FLOAT_EQ(mix().music, 1);
    EXPECT_FLOAT_EQ(mix().effects, 0);
    preferences().setInt("MusicVolume", 30);
    frame();
    EXPECT_FLOAT_EQ(bar("music").value, 30);
    // The -5 is shown and played as 0 but stays -5 in the store, since showing the nearer end does
    // not save it.
    EXPECT_EQ(preferences().getInt("EffectsVolume", 0), -5) << "showing a value rewrote it";
}

}  // namespace
