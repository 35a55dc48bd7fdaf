#pragma once

#include "engine/Component.hpp"
#include "game/shared/MusicSwitch.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

class KZ_GamePlayHandler;

/// The pause menu of a gameplay scene: pause screen, options panel, music and camera switches, and the
/// three exits that bank the match's coins before the scene changes; the win screen's way on to the
/// next level.
class KZ_OptionsHandler : public engine::Component, public signals::KZ_OptionsHandler {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onEnabled() override;
    void onDisabled() override;
    void onStart() override;
    void onFrame() override;

    void ResumeGame();
    void RestartGame();
    void MainMenu();
    void choseAnotherLevel();
    /// Ours, for the win screen: launches the level after the one just won, as its level button in
    /// the main menu would. Nothing after the last level, nor before the win.
    void NextLevel();
    void OptionsMenu(bool open);
    void ChangeCamera();
    void method_turnON();
    void method_turnOFF();
    void OnPaused();
    void OnResumed();
    void resetValues();

    static constexpr float pausedMusicVolume = 0.1f;
    static constexpr float playingMusicVolume = 0.35f;

    engine::Ref<engine::Object> pausedMenu;
    engine::Ref<engine::Object> pausedButtons;
    engine::Ref<engine::Object> optionsMenu;
    engine::Ref<engine::Object> loadingScreen;
    engine::Ref<engine::Object> loadingScreen2;
    engine::Ref<engine::Object> laodingScreen3;
    MusicSwitch music;

private:
    /// The exits' common steps: the scene change, the resets, the banking and the loading screens.
    /// False, and nothing done, when an exit has already left this match.
    bool leaveMatch(void (KZ_GamePlayHandler::*loadNextScene)(), bool toLevelList);
    /// Mutes every sound but the gameplay music, which plays on at `musicVolume`; or unmutes them.
    void setSoundsMuted(bool muted, float musicVolume);
    void bankMatchCoins(bool wonMatch);
    void showLoadingScreens();

    bool matchLeft_ = false;
};

}  // namespace game
