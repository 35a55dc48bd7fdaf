#include "desktop/SavePath.hpp"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Preferences.hpp"

namespace {

namespace fs = std::filesystem;

/// Sets or clears the environment variables the save path follows, and puts them back afterwards.
class SavePathTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : names) saved_.push_back(read(name));
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(names); ++i) set(names[i], saved_[i]);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    static std::optional<std::string> read(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static constexpr const char* names[] = {"XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(SavePathTest, ADesktopKeepsItsSavesWhereTheyAlwaysWere) {
    set("XDG_DATA_HOME", std::nullopt);
    set("HOME", "/home/player");
    EXPECT_EQ(desktop::SavePath::preferencesFile(), fs::path("/home/player/.local/share/velostra/preferences.json"));
    set("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(desktop::SavePath::preferencesFile(), fs::path("/data/home/velostra/preferences.json"));
}

// As on a phone: no XDG data folder and no home. The saves go where SDL puts the application's own
// files (on Android its internal storage); SDL on Linux knows no place then either, and the game says
// so and how to give one, rather than saving somewhere relative to wherever it was started.
TEST_F(SavePathTest, WithoutXdgOrHomeTheSavesGoWhereSdlSays) {
    set("XDG_DATA_HOME", std::nullopt);
    set("HOME", std::nullopt);
    ASSERT_EQ(engine::Preferences::defaultPath(), std::nullopt);

    char* sdlFolder = SDL_GetPrefPath("", desktop::SavePath::application);
    if (sdlFolder) {
        const fs::path expected = fs::path(sdlFolder) / "preferences.json";
        SDL_free(sdlFolder);
        EXPECT_EQ(desktop::SavePath::preferencesFile(), expected);
        return;
    }
    const std::string sdlProblem = SDL_GetError();
    try {
        const fs::path file = desktop::SavePath::preferencesFile();
        ADD_FAILURE() << "SDL gave no folder, yet the saves went to " << file;
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(sdlProblem));
        EXPECT_THAT(e.what(), testing::HasSubstr("--prefs FILE"));
    }
}

}  // namespace
