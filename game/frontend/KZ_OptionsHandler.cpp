/*
 * Drives the pause menu of a match and the ways out of it. Pausing and resuming arrive as events
 * from KZ_GamePlayHandler, and the menu, the time scale and the sounds change in response.
 * Restart, main menu and level choice share leaveMatch(), which changes the scene, resets the
 * match state and banks the coins; NextLevel() has its own path, for won matches only.
 * `matchLeft_` is common to both paths, so only the first exit pressed takes effect. Most actions
 * are also reported to the Android host when there is one.
 */
#include "game/frontend/KZ_OptionsHandler.hpp"

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/frontend/LevelCatalogue.hpp"
#include "game/player/CarCamera.hpp"
#include "game/shared/SavedCurrency.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

const engine::ComponentType KZ_OptionsHandler::Type = engine::ComponentType::of<KZ_OptionsHandler>(
    "KZ_OptionsHandler", {
        engine::Method("ResumeGame", &KZ_OptionsHandler::ResumeGame),
        engine::Method("RestartGame", &KZ_OptionsHandler::RestartGame),
        engine::Method("MainMenu", &KZ_OptionsHandler::MainMenu),
        engine::Method("choseAnotherLevel", &KZ_OptionsHandler::choseAnotherLevel),
        engine::Method("NextLevel", &KZ_OptionsHandler::NextLevel),
        engine::Method("OptionsMenu", &KZ_OptionsHandler::OptionsMenu),
        engine::Method("ChangeCamera", &KZ_OptionsHandler::ChangeCamera),
        engine::Method("method_turnON", &KZ_OptionsHandler::method_turnON),
        engine::Method("method_turnOFF", &KZ_OptionsHandler::method_turnOFF),
        engine::Method("OnPaused", &KZ_OptionsHandler::OnPaused),
        engine::Method("OnResumed", &KZ_OptionsHandler::OnResumed),
        engine::Method("resetValues", &KZ_OptionsHandler::resetValues),
    });

void KZ_OptionsHandler::describeFields(engine::FieldVisitor& v) {
    v("pausedMenu", pausedMenu);
    v("pausedButtons", pausedButtons);
    v("optionsMenu", optionsMenu);
    v("turnON", music.turnONButton);
    v("turnOFF", music.turnOFFButton);
    v("backgroundMusic", music.music);
    v("loadingScreen", loadingScreen);
    v("loadingScreen2", loadingScreen2);
    v("laodingScreen3", laodingScreen3);
}

void KZ_OptionsHandler::onEnabled() {
    // The callbacks capture `this`, so onDisabled must remove them again; both calls use this
    // component as the key.
    KZ_GamePlayHandler::OnPaused.add(*this, [this] { OnPaused(); });
    KZ_GamePlayHandler::OnResumed.add(*this, [this] { OnResumed(); });
}

void KZ_OptionsHandler::onDisabled() {
    KZ_GamePlayHandler::OnPaused.remove(*this);
    KZ_GamePlayHandler::OnResumed.remove(*this);
}

void KZ_OptionsHandler::onStart() {
    // The host receives the scene's index as text, for instance "2" for scene 2.
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine()))
        host->LoadScene(std::to_string(engine().activeSceneIndex()));
}

// Applies the saved setting every frame, so a change made elsewhere shows here too: 0 turns the
// music off, 1 turns it on, and another value leaves the buttons and the music as they are.
void KZ_OptionsHandler::onFrame() { music.follow(engine().preferences()); }

void KZ_OptionsHandler::method_turnON() { music.turnOn(engine().preferences()); }

void KZ_OptionsHandler::method_turnOFF() { music.turnOff(engine().preferences()); }

// Changes nothing on screen itself; the menu closes in OnResumed, once the handler raises that
// event.
void KZ_OptionsHandler::ResumeGame() {
    if (KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine())) handler->Paused();
}

void KZ_OptionsHandler::OnPaused() {
    show(pausedMenu);
    show(pausedButtons);
    setSoundsMuted(true, pausedMusicVolume);
    engine().setTimeScale(0);
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickSelectBtn("OnPaused");
}

void KZ_OptionsHandler::OnResumed() {
    hide(pausedMenu);
    hide(pausedButtons);
    engine().setTimeScale(1);
    setSoundsMuted(false, playingMusicVolume);
}

void KZ_OptionsHandler::setSoundsMuted(bool muted, float musicVolume) {
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    const engine::Object* musicHolder = handler ? &handler->object() : nullptr;
    std::vector<engine::AudioSource*> sources;
    engine().findComponents(sources);
    for (engine::AudioSource* source : sources) {
        if (musicHolder && source->object().parent() == musicHolder) {
            source->volume = musicVolume;
        } else {
            source->mute = muted;
        }
    }
}

void KZ_OptionsHandler::RestartGame() {
    // A refused exit returns before the report, so the host hears of only one exit for a match.
    if (!leaveMatch(&KZ_GamePlayHandler::RestartGame, false)) return;
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickSelectBtn("RestartGame");
}

void KZ_OptionsHandler::MainMenu() {
    if (!leaveMatch(&KZ_GamePlayHandler::MainMenu, false)) return;
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickOpenUIBtn("MainMenu", true);
}

void KZ_OptionsHandler::choseAnotherLevel() {
    // Takes the same scene change as MainMenu(); the `true` sets the flags that ask for the level
    // list.
    if (!leaveMatch(&KZ_GamePlayHandler::MainMenu, true)) return;
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickSelectBtn("choseAnotherLevel");
}

void KZ_OptionsHandler::NextLevel() {
    // After level 3 this is level 4; after level 10 it is null and the press does nothing.
    const LevelParameters* next = LevelCatalogue::next(signals::KZ_MainMenuHandler::levelNO);
    // The referee banked a won match's coins; any other match would leave its coins behind here.
    if (!next || !signals::scoreManager::isGamewin || matchLeft_) return;
    // Set before any other step, so that neither another press nor one of leaveMatch()'s exits can
    // follow.
    matchLeft_ = true;
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickSelectBtn(std::string(next->operation));
    if (KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine())) handler->resetValues();
    // Clears `isGamewin`, which is why the win is checked at the top of the method.
    resetValues();
    showLoadingScreens();
    engine().loadSceneAsync(LevelCatalogue::chooseScene(*next, engine().random()));
    // After the resets, which zero the allowances the launch writes.
    LevelCatalogue::writeMatchParameters(*next);
}

bool KZ_OptionsHandler::leaveMatch(void (KZ_GamePlayHandler::*loadNextScene)(), bool toLevelList) {
    // The scene changes only at the end of the frame: a second exit pressed before then (two buttons
    // tapped at once) would bank the same coins again.
    if (matchLeft_) return false;
    matchLeft_ = true;
    // A won match's coins were banked by the referee; its win screen's exits must not bank them again.
    // Read before the resets below clear the flag.
    const bool wonMatch = signals::scoreManager::isGamewin;
    // The caller picks the handler's method, RestartGame or MainMenu. Without a handler no scene
    // change is requested here, but the steps below still run.
    if (KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine())) (handler->*loadNextScene)();
    resetValues();
    if (toLevelList) showLevels = true;
    bankMatchCoins(wonMatch);
    if (toLevelList) choseLevel = true;
    showLoadingScreens();
    return true;
}

void KZ_OptionsHandler::bankMatchCoins(bool wonMatch) {
    // Coins are added here only for a match that was not won: 30 collected on top of 100 saved
    // make 130.
    if (wonMatch) return;
    SavedCurrency(engine().preferences()).add(signals::coinSystem::currentNo_ofCoins);
}

void KZ_OptionsHandler::showLoadingScreens() {
    show(loadingScreen);
    show(loadingScreen2);
    show(laodingScreen3);
}

// These values are shared state outside this component, so they are cleared by hand for the next
// match. Callers that need `isGamewin` must read it first, as leaveMatch() does.
void KZ_OptionsHandler::resetValues() {
    signals::upgradeSpawner::noOfTurbo_used = 0;
    signals::upgradeSpawner::noOfMesile_used = 0;
    signals::upgradeSpawner::noOfmkill_used = 0;
    signals::scoreManager::isgameover = false;
    signals::scoreManager::isGamewin = false;
    signals::nitrousUpgrade_Script::nitrousHit = false;
    signals::shieldUpgrade_Script::useShield = false;
}

void KZ_OptionsHandler::OptionsMenu(bool open) {
    setShown(optionsMenu, open);
    // The pause buttons give way to the options panel and return when it closes.
    setShown(pausedButtons, !open);
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickOpenUIBtn("OptionsMenu", open);
}

void KZ_OptionsHandler::ChangeCamera() {
    CarCamera* camera = engine().findComponent<CarCamera>();
    if (!camera) return;
    // Steps through 0, 1, 2 and back to 0; a count above 2 also returns to 0.
    camera->cameraSwitchCount = camera->cameraSwitchCount >= 2 ? 0 : camera->cameraSwitchCount + 1;
}

}  // namespace game
