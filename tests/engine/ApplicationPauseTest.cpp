#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"

namespace {

namespace fs = std::filesystem;

/// An engine whose preferences file sits below a folder that a plain file can stand in for, so that
/// its saves fail until the file is taken away.
class ApplicationPauseTest : public testing::Test {
protected:
    ApplicationPauseTest() {
        engine::EngineSettings settings;
        settings.assetRoot = folder_.path() / "no-assets";
        settings.preferencesFile = saves() / "preferences.json";
        settings.logSink = [this](engine::Log::Level level, std::string_view text) {
            if (level == engine::Log::Level::Error) errors.emplace_back(text);
        };
        engine = std::make_unique<engine::Engine>(std::move(settings));
    }

    fs::path saves() const { return folder_.path() / "saves"; }
    void blockSaves() const { std::ofstream(saves()) << "a file where the saves' folder should be"; }
    /// "Currency" as saved, read from a copy: the engine's store holds the file itself.
    int savedCurrency() const {
        const fs::path copy = folder_.path() / "copy.json";
        fs::copy_file(saves() / "preferences.json", copy, fs::copy_options::overwrite_existing);
        engine::Log quiet;
        return engine::Preferences(copy, quiet).getInt("Currency", -1);
    }

    engine::TemporaryFolder folder_{"velostra-app-pause"};
    std::vector<std::string> errors;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(ApplicationPauseTest, ListenersHearEachChangeOnceAndTheSoundHoldsMeanwhile) {
    std::vector<std::string> heard;
    engine->addApplicationPauseListener([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
    EXPECT_FALSE(engine->applicationPaused());

    // Focus lost, then minimised, then the phone's background event: one pause.
    engine->setApplicationPaused(true);
    engine->setApplicationPaused(true);
    EXPECT_TRUE(engine->applicationPaused());
    EXPECT_FALSE(engine->audioPaused()) << "the game's own audio pause is another switch";
    engine->setApplicationPaused(false);
    engine->setApplicationPaused(false);

    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(engine->applicationPaused());
}

// Preferences are saved at every change; one whose save failed (a full disk) must reach the disk when
// the app goes away, as it may be ended there without another word.
TEST_F(ApplicationPauseTest, GoingToTheBackgroundSavesWhatAFailedSaveLeftUnsaved) {
    engine->preferences().setInt("Currency", 100);
    ASSERT_EQ(savedCurrency(), 100);
    fs::remove_all(saves());
    blockSaves();
    engine->preferences().setInt("Currency", 250);
    ASSERT_FALSE(errors.empty()) << "the save was to fail";
    fs::remove(saves());
    fs::create_directory(saves());

    engine->setApplicationPaused(true);
    EXPECT_EQ(savedCurrency(), 250);

    fs::remove_all(saves());
    engine->setApplicationPaused(false);
    EXPECT_FALSE(fs::exists(saves())) << "coming back has nothing to save";
}

}  // namespace
