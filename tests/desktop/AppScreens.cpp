/*
 * Runs the app to a chosen frame of a scene, photographs it there and checks what the screen then
 * shows. Where a screen lies behind menus, a script of clicks and keys leads to it, and the checks
 * read the engine or the laid-out texts only after photograph has returned. Window shape, language
 * and the way a match ends are therefore set before that call. The parameterised suites take the
 * same steps for both match ends, two screen shapes and a table of Chinese screens.
 */
#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppScreensFixture.hpp"

TEST_F(AppScreens, TheMainMenu) { photograph(0, 30, "app-main-menu"); }

TEST_F(AppScreens, AGameplaySceneInItsFirstSeconds) { photograph(1, 90, "app-gameplay"); }

TEST_F(AppScreens, TheGarageWithALockedCar) {
    // The number after @ is the frame of the input: play at 30, the next car at 80, then 40 frames
    // more before the picture at 120.
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("main manue/play button@30"));
    script.add(ScriptedInput::parseClick("car selection/next car@80"));
    photograph(0, 120, "app-garage", std::move(script));
    EXPECT_TRUE(activeAt(*engine, "car selection/buy button"));
}

TEST_F(AppScreens, ThePauseMenuOverAMatch) {
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("start button@320"));
    script.add(ScriptedInput::parseKey("P@400"));
    photograph(1, 430, "app-pause-menu", std::move(script));
    EXPECT_EQ(engine->timeScale(), 0.0f);
    EXPECT_TRUE(activeAt(*engine, "GameplayHandler/PauseMenu/paused menu/buttons/resume button"));
}

class AppEndScreen : public AppScreens, public testing::WithParamInterface<MatchEnd> {};

TEST_P(AppEndScreen, ShowsItsTitleAndButtons) {
    launchLevel = false;
    endTheMatchAtOnce(GetParam());
    photograph(1, 200, std::string("app-end-screen-") + GetParam().name);
    EXPECT_TRUE(activeAt(*engine, GetParam().screen)) << "the match did not end as it was set up to";
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, AppEndScreen, testing::Values(won, lost),
                         [](const testing::TestParamInfo<MatchEnd>& info) { return std::string(info.param.name); });

// The screens on a phone held sideways, 20:9 with a notch at the left (8% of the width), and on a 4:3
// tablet: every label inside the safe screen, inked where it is laid out.
struct PhoneShape {
    const char* name;
    // In pixels: 96 of the 1200 wide phone is its 8% notch, and the tablet has 0.
    int width, height, safeLeft;
};
// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const PhoneShape& shape, std::ostream* out) { *out << shape.name; }

class AppPhoneScreen : public AppScreens, public testing::WithParamInterface<PhoneShape> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the shape is already in place
    // for any set-up that reads it.
    AppPhoneScreen() {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
        safeLeft = GetParam().safeLeft;
    }
    // The shape is part of the name, so that the phone's and the tablet's pictures of one screen
    // do not overwrite each other.
    std::string pictureName(const std::string& screen) const { return std::string("app-") + GetParam().name + "-" + screen; }
    void photographTheEnd(const MatchEnd& end) {
        launchLevel = false;
        endTheMatchAtOnce(end);
        photograph(1, 200, pictureName(end.name));
        EXPECT_TRUE(activeAt(*engine, end.screen)) << "the match did not end as it was set up to";
    }
};

TEST_P(AppPhoneScreen, TheGarageThenTheWorkshop) {
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("main manue/play button@30"));
    script.add(ScriptedInput::parseClick("modify button@110"));
    int frame = 0;
    photograph(0, 180, pictureName("workshop"), std::move(script), [&] {
        // The 100th call falls between the click at 30 that opens the garage and the one at 110
        // that leaves it.
        if (++frame == 100) snapshot(pictureName("garage"));
    });
    EXPECT_TRUE(activeAt(*engine, "workshop/shop/paint"));
}

TEST_P(AppPhoneScreen, TheMatchThenItsPause) {
    ScriptedInput script;
    script.add(ScriptedInput::parseClick("start button@320"));
    script.add(ScriptedInput::parseKey("P@400"));
    int frame = 0;
    photograph(1, 440, pictureName("pause"), std::move(script), [&] {
        // Late enough for the match to be under way since the click at 320, and ten frames before
        // P pauses it at 400.
        if (++frame != 390) return;
        snapshot(pictureName("match"));
        // The refill offer over the match, as the end of the ammunition shows it.
        engine::Object* offer = engine->findPath("KZ_GameplayCanvas/ammo upgrade dialogue");
        // A failed ASSERT returns from this lambda alone, which must therefore return void.
        ASSERT_NE(offer, nullptr);
        offer->setActive(true);
        snapshot(pictureName("refill-offer"));
        // Hidden again so that the offer does not cover the pause menu in the last picture.
        offer->setActive(false);
    });
    EXPECT_TRUE(activeAt(*engine, "GameplayHandler/PauseMenu/paused menu/buttons/resume button"));
}

TEST_P(AppPhoneScreen, TheWinScreen) { photographTheEnd(won); }

TEST_P(AppPhoneScreen, TheLoseScreen) { photographTheEnd(lost); }

INSTANTIATE_TEST_SUITE_P(Shapes, AppPhoneScreen,
                         testing::Values(PhoneShape{"20x9-notch", 1200, 540, 96}, PhoneShape{"4x3", 960, 720, 0}),
                         [](const testing::TestParamInfo<PhoneShape>& info) {
                             // Cross-multiplied to stay in whole numbers: 960 * 3 and 720 * 4 are
                             // both 2880. The shapes' own names hold hyphens, which GoogleTest
                             // does not allow in a test name.
                             return info.param.width * 3 == info.param.height * 4 ? std::string("Tablet4by3")
                                                                                  : std::string("Phone20by9WithANotch");
                         });

// The screens a player meets, in Chinese: every label drawn translated, none wider than its place.
struct ChineseScreen {
    const char* name;
    int scene;
    int frames;
    std::vector<const char*> clicks;
    std::vector<const char*> keys;
};
void PrintTo(const ChineseScreen& screen, std::ostream* out) { *out << screen.name; }

// The frame count must lie past the row's last input, to give the screen time to change: Options
// clicks at 80 and is pictured at 110.
const ChineseScreen chineseScreens[] = {
    {"Title", 0, 30, {}, {}},
    {"GarageLockedCar", 0, 120, {"main manue/play button@30", "car selection/next car@80"}, {}},
    {"Options", 0, 110, {"main manue/play button@30", "car selection/options button@80"}, {}},
    {"Workshop", 0, 200, {"main manue/play button@30", "modify button@120", "upgrades button@170"}, {}},
    {"Briefing", 1, 330, {}, {}},
    {"Match", 1, 460, {"start button@320"}, {}},
    {"PauseOptions", 1, 440, {"start button@320", "options button@420"}, {"P@400"}},
};

class AppChineseScreen : public AppScreens, public testing::WithParamInterface<ChineseScreen> {};

TEST_P(AppChineseScreen, ShowsEveryLabelInChineseWithinItsPlace) {
    const ChineseScreen& screen = GetParam();
    engine->preferences().setInt("Language", 1);
    ScriptedInput script;
    // The frames set the order of input, not the order of adding: PauseOptions adds its P at 400
    // after its click at 420.
    for (const char* click : screen.clicks) script.add(ScriptedInput::parseClick(click));
    for (const char* key : screen.keys) script.add(ScriptedInput::parseKey(key));
    photograph(screen.scene, screen.frames, std::string("app-chinese-") + screen.name, std::move(script));
    constexpr float slack = 2;
    for (const PlacedText& placed : app->uiView().texts()) {
        // A label with no ink has drawn nothing, so there is nothing to read or measure.
        if (placed.ink.width <= 0) continue;
        const std::string shown(placed.shown);
        const bool name = shown.find("VELOSTRA") != std::string::npos || shown.find("Velostra") != std::string::npos;
        // The bytes of a Chinese character in UTF-8 are all above 127 and no letters in the
        // default C locale. The cast keeps them from reaching isalpha as negative values, which is
        // undefined.
        const bool latin = std::any_of(shown.begin(), shown.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        // EXPECT rather than ASSERT, so one run reports every label at fault on the screen.
        EXPECT_FALSE(latin && !name) << screen.name << ": \"" << shown << "\" is drawn untranslated";
        EXPECT_LE(placed.ink.width, placed.rect.width + slack) << screen.name << ": \"" << shown << "\" is wider than its place";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AppChineseScreen, testing::ValuesIn(chineseScreens),
                         [](const testing::TestParamInfo<ChineseScreen>& info) { return std::string(info.param.name); });
