/*
 * Checks the main menu and its garage: music, browsing, owning and buying cars, the screens that
 * open and close one another, and what is saved or reported to the host. Most tests store
 * preferences first, start the menu scene, call the handler's methods as the buttons would, and
 * then read objects, preferences and reports. Buying without enough currency goes through the
 * host: the request is registered with a sender, and the host's later answer unlocks the car.
 * Preferences, the sender and some static flags outlast a scene, so several tests start the menu
 * twice or use a fresh engine for each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrontendFixture.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace {

using frontendtest::FrontendEngine;
using game::KZ_MainMenuHandler;
using testing::ElementsAre;

class MainMenu : public testing::Test {
protected:
    // The handler is looked up on each call because starting the scene again replaces it; a
    // reference kept across start() would point at the old one.
    KZ_MainMenuHandler& menu() { return *game.engine().findComponent<KZ_MainMenuHandler>(); }
    /// Which garage car is shown, by index; -1 when none is.
    int carOnShow() {
        // Goes through the whole list instead of stopping at the first hit, so that two cars shown
        // at once fail the test.
        int shown = -1;
        for (std::size_t i = 0; i < menu().cars.size(); ++i) {
            if (menu().cars[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two garage cars shown";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    FrontendEngine game;
};

TEST_F(MainMenu, FirstStartTurnsMusicOnAndShowsCarZeroOnTheTitleScreen) {
    game.start();
    game.frames(1);
    EXPECT_EQ(game.pref("musickey"), 1);
    EXPECT_EQ(game.pref("firstRun"), 1);
    EXPECT_TRUE(game.active("background music"));
    EXPECT_FALSE(game.active("Options/music on"));
    // activeSelf() reads the button's own switch, whatever the state of the Options screen around
    // it.
    EXPECT_TRUE(game.object("Options/music off").activeSelf());
    EXPECT_TRUE(game.active("main manue"));
    EXPECT_EQ(menu().carIndex, 0);
    EXPECT_EQ(carOnShow(), 0);
    EXPECT_TRUE(game::signals::carConfigs::isManu);
    EXPECT_TRUE(game::signals::scrip_disabler::isGarage);
    EXPECT_FALSE(game::signals::mainmanuHandler::ismainmanu);
    EXPECT_THAT(game.takeReports(), ElementsAre("LoadMainScene"));
    EXPECT_THAT(game.debugs, testing::Contains("isgarage is set active  true here"));
}

TEST_F(MainMenu, TheGarageCarsAreCopiesOfTheListsTemplatesInListOrder) {
    game.start();
    ASSERT_EQ(menu().cars.size(), 3u);
    // The clone suffix matters beyond the name: the ownership preference is built from it, as in
    // TestCarA(Clone)Owned, so a change of naming would lose the cars a player owns.
    EXPECT_EQ(menu().cars[0]->name(), "TestCarA(Clone)");
    EXPECT_EQ(menu().cars[1]->name(), "TestCarB(Clone)");
    EXPECT_EQ(menu().cars[2]->name(), "TestCarC(Clone)");
    // The car on show stands on the garage's spot.
    EXPECT_FLOAT_EQ(menu().cars[0]->transform().position().x, 50);
    EXPECT_FLOAT_EQ(menu().cars[0]->transform().position().z, 3);
}

TEST_F(MainMenu, StartsAMenuSoundtrackFromTheClipListThatTheMusicSwitchTurnsOff) {
    game.start();
    // The soundtrack hangs under the music object, so switching that object off is enough to
    // silence it and switching it on makes it play again.
    engine::Object* soundtrack = game.object("background music").find("Main Menu Soundtrack");
    ASSERT_NE(soundtrack, nullptr);
    auto* source = soundtrack->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, "menu music");
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 1);
    EXPECT_FLOAT_EQ(source->nearDistance, 0);
    EXPECT_FLOAT_EQ(source->farDistance, 0);
    menu().method_turnOFF();
    EXPECT_FALSE(source->isActiveAndEnabled());
    EXPECT_FALSE(source->isPlaying());
    menu().method_turnON();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MainMenu, WithTheMusicOffTheSoundtrackWaitsSilently) {
    // With firstRun stored, the start keeps the saved music setting instead of turning the music
    // on as a first start does.
    game.setPref("firstRun", 1);
    game.setPref("musickey", 0);
    game.start();
    auto* source = game.object("background music/Main Menu Soundtrack").getComponent<engine::AudioSource>();
    EXPECT_FALSE(source->isActiveAndEnabled());
    menu().method_turnON();
    EXPECT_TRUE(source->isPlaying());
}

// The expected state of the music and its two buttons for one stored setting.
struct MusicCase {
    int musickey;
    bool musicOn, onButton, offButton;
};
void PrintTo(const MusicCase& music, std::ostream* out) { *out << "musickey " << music.musickey; }

class MenuMusicKey : public MainMenu, public testing::WithParamInterface<MusicCase> {};

// The scene places the music playing with both buttons shown, so "unchanged" is visible.
TEST_P(MenuMusicKey, FollowsTheSavedSettingAtStart) {
    const MusicCase c = GetParam();
    game.setPref("firstRun", 1);
    game.setPref("musickey", c.musickey);
    game.start();
    EXPECT_EQ(game.object("background music").activeSelf(), c.musicOn);
    EXPECT_EQ(game.object("Options/music on").activeSelf(), c.onButton);
    EXPECT_EQ(game.object("Options/music off").activeSelf(), c.offButton);
    EXPECT_EQ(game.pref("musickey"), c.musickey);
}

// Only 0 and 1 are acted on. With 2 and -1 the scene's own state stays, which has the music and
// both buttons on, and the stored value is not corrected.
INSTANTIATE_TEST_SUITE_P(Keys, MenuMusicKey,
                         testing::Values(MusicCase{0, false, true, false}, MusicCase{1, true, false, true},
                                         MusicCase{2, true, true, true}, MusicCase{-1, true, true, true}));

// The button on offer is the one for the other state: with the music off the on button shows, and
// with it on that button is hidden.
TEST_F(MainMenu, MusicButtonsSwitchAndSaveTheSetting) {
    game.start();
    menu().method_turnOFF();
    EXPECT_EQ(game.pref("musickey"), 0);
    EXPECT_FALSE(game.object("background music").activeSelf());
    EXPECT_TRUE(game.object("Options/music on").activeSelf());
    menu().method_turnON();
    EXPECT_EQ(game.pref("musickey"), 1);
    EXPECT_TRUE(game.object("background music").activeSelf());
    EXPECT_FALSE(game.object("Options/music on").activeSelf());
}

TEST_F(MainMenu, FreeAndUnlockedCarsAreOwnedAsSoonAsShown) {
    game.start();
    EXPECT_EQ(game.pref("TestCarA(Clone)Owned"), 1);  // price 0
    // The key must be missing altogether, not just 0: ownership is written when a car comes on
    // show, and the second car has not been shown yet.
    EXPECT_FALSE(game.engine().preferences().hasKey("TestCarB(Clone)Owned"));
    menu().PositiveCarIndex();
    EXPECT_EQ(game.pref("TestCarB(Clone)Owned"), 1);  // marked unlocked
    EXPECT_TRUE(game.object("car selection/select").activeSelf());
    EXPECT_FALSE(game.object("car selection/buy").activeSelf());
    EXPECT_TRUE(game.object("car selection/mods panel").activeSelf());
    EXPECT_EQ(game.text("car selection/buy/label"), "");
}

TEST_F(MainMenu, ACarNotOwnedOffersTheAdvertWhateverTheCurrency) {
    // The amount is far above the car's price of 3000, so the advert label clearly does not depend
    // on what the player could pay.
    game.setPref("Currency", 999999);
    game.setPref("SelectedPlayerCarIndex", 2);
    game.start();
    EXPECT_TRUE(game.object("car selection/buy").activeSelf());
    EXPECT_FALSE(game.object("car selection/select").activeSelf());
    EXPECT_FALSE(game.object("car selection/mods panel").activeSelf());
    EXPECT_EQ(game.text("car selection/buy/label"), "看广告解锁车辆");
}

TEST_F(MainMenu, BuyingWithExactlyThePriceLeavesNothing) {
    // The price itself is enough: 3000 - 3000 = 0. No report goes to the host, so no advert was
    // asked for.
    game.setPref("Currency", 3000);
    game.setPref("SelectedPlayerCarIndex", 2);
    game.start();
    game.takeReports();
    menu().BuyCar();
    EXPECT_EQ(game.pref("Currency"), 0);
    EXPECT_EQ(game.pref("TestCarC(Clone)Owned"), 1);
    EXPECT_TRUE(game.object("car selection/select").activeSelf());
    EXPECT_TRUE(game.takeReports().empty());
}

TEST_F(MainMenu, BuyingWithTooLittleAsksForAnAdvertAndChangesNothing) {
    // One less than the price is the nearest amount that must be refused.
    game.setPref("Currency", 2999);
    game.setPref("SelectedPlayerCarIndex", 2);
    game.start();
    game.takeReports();
    menu().BuyCar();
    EXPECT_THAT(game.takeReports(), ElementsAre("RewardBuyCar"));
    EXPECT_EQ(game.pref("Currency"), 2999);
    EXPECT_FALSE(game.engine().preferences().hasKey("TestCarC(Clone)Owned"));
}

TEST_F(MainMenu, TheAdvertsConfirmationUnlocksTheCarAskedForOnceWithoutCost) {
    game.setPref("Currency", 10);
    game.setPref("SelectedPlayerCarIndex", 2);
    game.start();
    // With 10 in hand the price cannot be paid, so this sends the request for the third car, index
    // 2.
    menu().BuyCar();
    // The player browses on before the host answers, and the host answers more than once.
    menu().NegativeCarIndex();
    game.hostAnswers("GetAndroidMsg", "RewardBuyCar");
    EXPECT_EQ(game.pref("TestCarC(Clone)Owned"), 1);
    EXPECT_EQ(menu().carIndex, 1) << "the car on show stays";
    EXPECT_EQ(carOnShow(), 1);
    // Ownership is removed by hand so that a second grant would be visible; otherwise the key from
    // the first answer would hide it.
    game.engine().preferences().deleteKey("TestCarC(Clone)Owned");
    game.hostAnswers("GetAndroidMsg", "RewardBuyCar");
    // The third car is on show again for the last answer, so the reward is tried both away from
    // the car and on it.
    menu().PositiveCarIndex();
    game.hostAnswers("GetAndroidMsg", "RewardBuyCar");
    EXPECT_FALSE(game.engine().preferences().hasKey("TestCarC(Clone)Owned")) << "one advert, one reward";
    EXPECT_TRUE(game.object("car selection/buy").activeSelf());
    EXPECT_EQ(game.pref("Currency"), 10);
    EXPECT_EQ(std::count(game.debugs.begin(), game.debugs.end(), "有参奖励发放!"), 1);
    // The first answer used up the registered callback, so the other two find none and are each
    // logged as an unregistered action.
    EXPECT_EQ(std::count(game.errors.begin(), game.errors.end(), "参数异常或未注册Action:RewardBuyCar"), 2);
}

// The test menu keeps its sender on the receiver's object, which survives scene loads: the garage's
// callback is registered with a sender that outlives the garage.
TEST_F(MainMenu, AnAdvertConfirmedAfterTheGarageIsGoneRunsNothingOfIt) {
    game.setPref("SelectedPlayerCarIndex", 2);
    game.start();
    menu().BuyCar();
    // The load is carried out by the frame that follows, so the garage is gone only after it has
    // run.
    game.engine().loadScene(1);
    game.frames(1);
    ASSERT_EQ(game.engine().activeSceneIndex(), 1);
    game.hostAnswers("GetAndroidMsg", "RewardBuyCar");
    EXPECT_FALSE(game.engine().preferences().hasKey("TestCarC(Clone)Owned"));
    // The answer must be treated as one nobody registered for, instead of reaching a handler that
    // has been destroyed.
    EXPECT_THAT(game.errors, testing::Contains("参数异常或未注册Action:RewardBuyCar"));
}

TEST_F(MainMenu, AReloadedGaragesOwnRequestIsAnsweredAndTheOldOneIsNot) {
    game.setPref("SelectedPlayerCarIndex", 2);
    game.start();
    menu().BuyCar();
    game.start();  // the menu scene again: a new garage, the sender kept
    game.hostAnswers("GetAndroidMsg", "RewardBuyCar");
    // The request came from the first garage, so its answer must not unlock a car through the
    // second one.
    EXPECT_FALSE(game.engine().preferences().hasKey("TestCarC(Clone)Owned"));
    // A new request from the living garage must work, which shows that the leftover registration
    // does not block it.
    menu().BuyCar();
    EXPECT_THAT(game.host.reports, testing::Contains("RewardBuyCar"));
    game.hostAnswers("GetAndroidMsg", "RewardBuyCar");
    EXPECT_EQ(game.pref("TestCarC(Clone)Owned"), 1);
    EXPECT_TRUE(game.object("car selection/select").activeSelf());
}

TEST_F(MainMenu, BrowsingWrapsAroundBothEnds) {
    game.start();
    game.takeReports();
    // From car 0 a step back goes to 2, the last of three, and the step forward after it returns
    // to 0.
    menu().NegativeCarIndex();
    EXPECT_EQ(menu().carIndex, 2);
    EXPECT_EQ(carOnShow(), 2);
    menu().PositiveCarIndex();
    EXPECT_EQ(menu().carIndex, 0);
    EXPECT_EQ(carOnShow(), 0);
    EXPECT_THAT(game.takeReports(), ElementsAre("ClickNegativeCarIndex", "ClickPositiveCarIndex"));
}

TEST_F(MainMenu, AStoredSelectionOutsideTheCarListShowsTheFirstCar) {
    // The garage has three cars, so 3 is the first index past the end, 40 is far out and -1 lies
    // below the start.
    for (int stored : {3, 40, -1}) {
        FrontendEngine fresh;
        fresh.setPref("SelectedPlayerCarIndex", stored);
        fresh.start();
        auto& handler = *fresh.engine().findComponent<KZ_MainMenuHandler>();
        EXPECT_EQ(handler.carIndex, 0) << "stored " << stored;
        // Selecting stores the corrected index, so the bad value is gone from the preferences
        // afterwards.
        handler.SelectCar();
        EXPECT_EQ(fresh.pref("SelectedPlayerCarIndex"), 0) << "stored " << stored;
    }
}

// The car on show is a field the scene or a script can write: what indexes the garage with it brings it
// back into the list first instead of reading past its end.
TEST_F(MainMenu, ACarOnShowWrittenOutsideTheListIsBroughtBackBeforeUse) {
    game.setPref("Currency", 5000);
    game.setPref("SelectedPlayerCarIndex", 2);
    game.start();
    menu().carIndex = 7;
    // Index 7 is brought back to 0 before the purchase. That car costs nothing, so the currency
    // stays at 5000.
    menu().BuyCar();  // the first car, which is free
    EXPECT_EQ(menu().carIndex, 0);
    EXPECT_EQ(game.pref("Currency"), 5000);
    EXPECT_EQ(carOnShow(), 0);

    // With no currency, two steps from car 0 lead to car 2, and buying it turns into an advert
    // request.
    game.setPref("Currency", 0);
    menu().PositiveCarIndex();
    menu().PositiveCarIndex();
    menu().BuyCar();  // too little for the third car: an advert
    // The index is spoiled while the request is open. The answer must unlock the car remembered
    // with the request and separately bring the index back to 0.
    menu().carIndex = -3;
    game.hostAnswers("GetAndroidMsg", "RewardBuyCar");
    EXPECT_EQ(menu().carIndex, 0);
    EXPECT_EQ(carOnShow(), 0);
    EXPECT_EQ(game.pref("TestCarC(Clone)Owned"), 1) << "the car asked for";

    menu().carIndex = 3;
    menu().SelectCar();
    EXPECT_EQ(game.pref("SelectedPlayerCarIndex"), 0);
}

TEST_F(MainMenu, SelectingStoresTheCarOnShow) {
    game.start();
    menu().PositiveCarIndex();
    menu().SelectCar();
    EXPECT_EQ(game.pref("SelectedPlayerCarIndex"), 1);
}

TEST_F(MainMenu, TheTestSwitchResetsTheCurrencyAtEveryStart) {
    // The second argument turns the test switch on, which has to be set before the menu starts, so
    // the fixture's own engine is not used.
    FrontendEngine testing({}, true);
    testing.setPref("Currency", 5);
    testing.start();
    EXPECT_EQ(testing.pref("Currency"), 1000000);
    testing.setPref("Currency", 7);
    // The second start must overwrite 7 as well, so the reset does not depend on a first run.
    testing.start();
    EXPECT_EQ(testing.pref("Currency"), 1000000);
}

TEST_F(MainMenu, ShowsTheCurrencyAndTheEquipmentOfTheCarOnShowEveryFrame) {
    game.setPref("Currency", 123456);
    game.start();
    game.frames(1);
    EXPECT_EQ(game.text("currency/value"), "123456");
    EXPECT_EQ(game.text("coins/value"), "123456");

    struct Row {
        int carIndex;
        const char *turbos, *missiles, *mkills;
    };
    // Row 3 goes past the three garage cars on purpose: the texts and the four panels follow the
    // index alone and do not look at the car list.
    for (const Row row : {Row{0, "00", "00", "00"}, Row{1, "02", "06", "02"}, Row{2, "02", "09", "02"},
                          Row{3, "05", "12", "05"}}) {
        // The index is written directly, without browsing, so the new texts can only come from the
        // refresh in the next frame.
        menu().carIndex = row.carIndex;
        game.frames(1);
        for (const char* set : {"car selection", "Slider"}) {
            EXPECT_EQ(game.text(std::string(set) + "/turbos"), row.turbos) << row.carIndex;
            EXPECT_EQ(game.text(std::string(set) + "/missiles"), row.missiles) << row.carIndex;
            EXPECT_EQ(game.text(std::string(set) + "/mkills"), row.mkills) << row.carIndex;
        }
        // Checks all four panels, so one left on from the row before would be caught.
        for (int panel = 0; panel < 4; ++panel)
            EXPECT_EQ(game.object("car selection/car " + std::to_string(panel)).activeSelf(), panel == row.carIndex);
    }
    menu().carIndex = 7;  // any other index leaves texts and panels alone
    game.frames(1);
    // The 12 is still the text of row 3, which was shown last.
    EXPECT_EQ(game.text("Slider/missiles"), "12");
    EXPECT_TRUE(game.object("car selection/car 3").activeSelf());
}

// A match left from the pause menu stops time and the gameplay scene starts silent: the menu sets both back.
TEST_F(MainMenu, StartsWithGameTimeRunningAndFullVolume) {
    // Both settings belong to the engine and not to the scene, so loading the menu would not by
    // itself put them back.
    game.engine().setTimeScale(0);
    game.engine().setMasterVolume(0);
    game.start();
    EXPECT_EQ(game.engine().timeScale(), 1);
    EXPECT_FLOAT_EQ(game.engine().masterVolume(), 1);
}

// Closing the title menu, or the level slider once it is shown, opens the garage; both report it under
// the title menu's name.
TEST_F(MainMenu, ClosingTheTitleMenuOrTheShownSliderOpensTheGarage) {
    for (const std::string closed : {"main manue", "Slider"}) {
        FrontendEngine fresh;
        fresh.start();
        auto& handler = *fresh.engine().findComponent<KZ_MainMenuHandler>();
        // The slider starts hidden and the same call switches a screen either way, so this opens
        // it and the call below closes it.
        if (closed == "Slider") handler.EnableMenu(closed);
        fresh.takeReports();
        handler.EnableMenu(closed);
        // Closing the slider leaves the title menu as it was, still shown; only closing the title
        // menu itself hides it.
        EXPECT_EQ(fresh.active("main manue"), closed != "main manue") << closed;
        for (const char* shown : {"car selection", "Slider", "garage", "garage camera", "currency", "stripes"}) {
            EXPECT_TRUE(fresh.active(shown)) << shown << " after closing " << closed;
        }
        for (const char* hidden : {"title camera", "backdrop"}) {
            EXPECT_FALSE(fresh.active(hidden)) << hidden << " after closing " << closed;
        }
        EXPECT_THAT(fresh.takeReports(), ElementsAre("Openmain manue")) << closed;
    }
}

TEST_F(MainMenu, OpeningAScreenHidesTheOthers) {
    game.start();
    // Closing the title menu first brings up the garage, so there are screens for Options to hide.
    menu().EnableMenu("main manue");
    game.takeReports();
    menu().EnableMenu("Options");
    EXPECT_TRUE(game.active("Options"));
    EXPECT_FALSE(game.active("stripes"));
    EXPECT_FALSE(game.active("car selection"));
    EXPECT_FALSE(game.active("Slider"));
    EXPECT_THAT(game.takeReports(), ElementsAre("OpenOptions"));
    // Cancelling does more than hide Options: it brings the garage's screens back, which closing
    // credits below does not.
    menu().cacelOptions();
    EXPECT_FALSE(game.active("Options"));
    for (const char* shown : {"car selection", "Slider", "stripes"}) EXPECT_TRUE(game.active(shown)) << shown;

    menu().EnableMenu("credits");
    EXPECT_TRUE(game.active("credits"));
    menu().EnableMenu("credits");  // a shown screen other than the title or the slider is only hidden
    EXPECT_FALSE(game.active("credits"));
    EXPECT_FALSE(game.active("car selection"));
    // Nothing since OpenOptions has sent a report, neither cancelling Options nor opening and
    // closing credits.
    EXPECT_TRUE(game.takeReports().empty());
}

TEST_F(MainMenu, OpeningTheHiddenSliderReportsIt) {
    game.start();
    game.takeReports();
    menu().EnableMenu("Slider");
    EXPECT_TRUE(game.active("Slider"));
    EXPECT_THAT(game.takeReports(), ElementsAre("OpenSlider"));
}

TEST_F(MainMenu, TheModsScreenShowsTheBestScores) {
    // Two of the four scores are stored and two are left out, so the labels also show that a
    // missing score reads as 0.
    game.setPref("bestScoreBomb", 42);
    game.setPref("bestScoreTimeAttack", 7);
    game.start();
    menu().EnableMenu("mods");
    EXPECT_EQ(game.text("mods/one way/label"), "BEST SCORE\n0");
    EXPECT_EQ(game.text("mods/two way/label"), "BEST SCORE\n0");
    EXPECT_EQ(game.text("mods/time attack/label"), "BEST SCORE\n7");
    EXPECT_EQ(game.text("mods/bomb/label"), "BEST SCORE\n42");
}

TEST_F(MainMenu, BackToTheTitleMenuFromTheGarage) {
    game.start();
    // The way back is tested from the garage, so the title menu is closed first.
    menu().EnableMenu("main manue");
    game.takeReports();
    menu().backtomainmanu();
    EXPECT_TRUE(game.active("main manue"));
    for (const char* shown : {"title camera", "backdrop"}) EXPECT_TRUE(game.active(shown)) << shown;
    for (const char* hidden : {"car selection", "Slider", "garage camera", "currency", "stripes"})
        EXPECT_FALSE(game.active(hidden)) << hidden;
    EXPECT_THAT(game.takeReports(), ElementsAre("Clickbacktomainmanu"));
}

TEST_F(MainMenu, ChoosingAModeSavesItAndSwitchesTheModeScreen) {
    game.start();
    // Mode 3 shows the scene selection and mode 1 hides it again, so the order of the two calls
    // proves both directions.
    menu().SelectMode(3);
    EXPECT_EQ(game.pref("SelectedModeIndex"), 3);
    EXPECT_TRUE(game.active("scene selection"));
    menu().SelectMode(1);
    EXPECT_EQ(game.pref("SelectedModeIndex"), 1);
    EXPECT_FALSE(game.active("scene selection"));
}

TEST_F(MainMenu, AMenuPathThatDoesNotExistIsLoggedAndIgnored) {
    game.start();
    menu().EnableMenu("no such screen");
    // The log line must contain the path asked for, so that a wrong name in a scene can be found.
    EXPECT_THAT(game.errors, testing::Contains(testing::HasSubstr("no such screen")));
    EXPECT_TRUE(game.active("main manue"));
}

TEST_F(MainMenu, ComingBackToChooseALevelShowsTheSliderOverTheGarageCamera) {
    // The flags are static and must be set before the start that reads them. That start also
    // clears them, or every later one would skip the title menu.
    game::signals::KZ_OptionsHandler::showLevels = true;
    game::signals::KZ_OptionsHandler::choseLevel = true;
    game.start();
    game.frames(1);
    EXPECT_FALSE(game::signals::KZ_OptionsHandler::showLevels);
    EXPECT_FALSE(game::signals::KZ_OptionsHandler::choseLevel);
    for (const char* shown : {"Slider", "Slider/level slider", "garage camera", "currency", "stripes"})
        EXPECT_TRUE(game.active(shown)) << shown;
    // The garage camera is on while the garage object itself is hidden, unlike when the title menu
    // is closed, which shows both.
    for (const char* hidden : {"main manue", "car selection", "garage", "title camera", "backdrop"})
        EXPECT_FALSE(game.active(hidden)) << hidden;
}

TEST_F(MainMenu, QuitAsksTheEngineToClose) {
    game.start();
    menu().QuitGame();
    // The call only leaves a request with the engine, so the test can still read it afterwards.
    EXPECT_TRUE(game.engine().quitRequested());
}

}  // namespace
