#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "game/shared/MusicSwitch.hpp"
#include "game/shared/WatchedPreference.hpp"
#include "game/signals/CoreSignals.hpp"

namespace engine {
class Canvas;
class Engine;
}

namespace game {

enum class DayOrNight { Day, Night, Rainy, Snowy };
inline constexpr std::array<std::string_view, 4> dayOrNightNames{"Day", "Night", "Rainy", "Snowy"};
inline std::span<const std::string_view> enumNames(DayOrNight) { return dayOrNightNames; }

enum class Mode { OneWay, TwoWay, TimeAttack, Bomb };
inline constexpr std::array<std::string_view, 4> modeNames{"OneWay", "TwoWay", "TimeAttack", "Bomb"};
inline std::span<const std::string_view> enumNames(Mode) { return modeNames; }

/// Drives one gameplay scene from its load to its exit: sound, the player's car and its 4 s
/// countdown, the pause, and the two exits of a match.
class KZ_GamePlayHandler : public engine::Component, public signals::KZ_GamePlayHandler {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;

    /// The gameplay handler of the loaded scene, found again after a scene load; null when there is none.
    static KZ_GamePlayHandler* Instance(engine::Engine& engine);
    /// After every scene load: time runs and sound plays again. Installed once per engine.
    static void installSceneLoadedHook(engine::Engine& engine);

    void SpawnCar();
    void WaitForGameStart();
    void Paused();
    void RestartGame();
    void MainMenu();
    void resetValues();

    static constexpr float countdownSeconds = 4.0f;
    static constexpr float restartTimeLimit = 104.0f;
    static constexpr float soundtrackVolume = 0.35f;

    static inline engine::Event<engine::Object&> OnPlayerSpawned;
    static inline engine::Event<> OnPlayerEnabled;
    static inline engine::Event<> OnPlayerDisabled;
    static inline engine::Event<> OnPlayerCrashed;
    static inline engine::Event<> OnPaused;
    static inline engine::Event<> OnResumed;

    DayOrNight dayOrNight = DayOrNight::Day;
    Mode mode = Mode::OneWay;
    engine::Ref<engine::Canvas> gameplayCanvas;
    engine::Ref<engine::Canvas> gameoverCanvas;
    engine::Ref<engine::Object> spawnLocation;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> loadingScreen;
    engine::Ref<engine::Object> loadingScreen2;
    engine::Ref<engine::Object> loadingScreen3;
    int selectedCarIndex = 0;
    int selectedModeIndex = 0;
    float minimumSpeed = 20.0f;
    bool gameStarted = false;
    bool paused = false;

private:
    static inline engine::Ref<KZ_GamePlayHandler> instance_;

    void readSelectedCar();
    void startSoundtrack();
    engine::Object* carTemplate();
    void placeOnSpawnPoint(engine::Object& car) const;
    static void switchOnLowBeams(engine::Object& car);
    void showLoadingScreens() const;
    void fadeMusicIn();

    WatchedPreference musicKey_{MusicSwitch::preferenceKey};
};

}  // namespace game
