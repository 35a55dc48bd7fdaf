/*
 * Runs a gameplay scene from load to exit. onCreated mutes the master volume, starts the
 * soundtrack and settles mode and car index, which onStart then needs to pick the car to spawn;
 * onFrame brings the volume back up. Other components follow the match through static events:
 * spawned and disabled are raised at the spawn, enabled when the countdown ends, paused and
 * resumed by the toggle. Both exits request a scene load and clear shared flags that would outlive
 * the scene.
 */
#include "game/core/KZ_GamePlayHandler.hpp"

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "game/settings/KZ_PlayerCars.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/shared/SelectedPlayerCar.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

const engine::ComponentType KZ_GamePlayHandler::Type = engine::ComponentType::of<KZ_GamePlayHandler>(
    "KZ_GamePlayHandler", {
                              engine::Method("SpawnCar", &KZ_GamePlayHandler::SpawnCar),
                              engine::Method("WaitForGameStart", &KZ_GamePlayHandler::WaitForGameStart),
                              engine::Method("Paused", &KZ_GamePlayHandler::Paused),
                              engine::Method("RestartGame", &KZ_GamePlayHandler::RestartGame),
                              engine::Method("MainMenu", &KZ_GamePlayHandler::MainMenu),
                              engine::Method("resetValues", &KZ_GamePlayHandler::resetValues),
                          });

namespace {

constexpr int mainMenuBuildIndex = 0;
constexpr float musicStartsAfter = 0.5f;
constexpr float spawnSpeedDivisor = 1.75f;

}  // namespace

void KZ_GamePlayHandler::describeFields(engine::FieldVisitor& v) {
    v("dayOrNight", dayOrNight);
    v("mode", mode);
    v("gameplayCanvas", gameplayCanvas);
    v("gameoverCanvas", gameoverCanvas);
    v("spawnLocation", spawnLocation);
    v("player", player);
    v("loadingScreen", loadingScreen);
    v("loadingScreen2", loadingScreen2);
    v("loadingScreen3", loadingScreen3);
    v("selectedCarIndex", selectedCarIndex);
    v("selectedModeIndex", selectedModeIndex);
    v("minimumSpeed", minimumSpeed, engine::Quantity::speed);
    v("gameStarted", gameStarted);
    v("paused", paused);
}

KZ_GamePlayHandler* KZ_GamePlayHandler::Instance(engine::Engine& engine) {
    // The cached handler is static while engines may be several, so a handler belonging to another
    // engine is searched for anew, just as a missing one is.
    if (!instance_ || &instance_->engine() != &engine) instance_ = engine.findComponent<KZ_GamePlayHandler>();
    return instance_.get();
}

void KZ_GamePlayHandler::installSceneLoadedHook(engine::Engine& engine) {
    // Time scale and audio pause belong to the engine, not to a scene: without this, leaving a
    // match while time stands still would start the next scene frozen.
    engine.addSceneLoadedListener([&engine](int, const std::string&) {
        engine.setTimeScale(1);
        engine.setAudioPaused(false);
    });
}

void KZ_GamePlayHandler::onDestroyed() {
    // Only the cached handler clears the cache, so an old one destroyed late does not drop its
    // successor.
    if (instance_ == this) instance_ = nullptr;
}

void KZ_GamePlayHandler::onCreated() {
    engine().setTimeScale(1);
    engine().setMasterVolume(0);
    startSoundtrack();
    readSelectedCar();
    selectedModeIndex = engine().preferences().getInt("SelectedModeIndex");
    // The cast relies on modeNames and Mode having the same order and length. A stored 3 gives
    // Bomb; a 4 or a -1 leaves the mode as it was.
    if (selectedModeIndex >= 0 && selectedModeIndex < static_cast<int>(modeNames.size()))
        mode = static_cast<Mode>(selectedModeIndex);
}

void KZ_GamePlayHandler::readSelectedCar() {
    const int stored = engine().preferences().getInt(SelectedPlayerCar::preferenceKey);
    const KZ_PlayerCars* cars = KZ_PlayerCars::Instance(engine());
    // Set before the list is looked at, so the stored index stands unchecked when there is no car
    // list or an empty one.
    selectedCarIndex = stored;
    if (!cars || cars->cars.empty()) return;
    selectedCarIndex = SelectedPlayerCar::inRange(stored, cars->cars.size());
    // A stored index the car list no longer has: the first car, in every mode, rather than none.
    if (selectedCarIndex != stored)
        engine().log().error("the selected car index " + std::to_string(stored) +
                             " is not in the car list; the first car is used");
}

void KZ_GamePlayHandler::startSoundtrack() {
    const KZ_VelostraProperties* properties = KZ_VelostraProperties::Instance(engine());
    if (!properties || properties->gameplayClips.empty()) return;
    // At least 0, since an empty list has returned above; three clips give a draw between 0 and 2.
    const int last = static_cast<int>(properties->gameplayClips.size()) - 1;
    const auto& clip = properties->gameplayClips[static_cast<std::size_t>(engine().random().range(0, last))];
    // A child of this object: the pause menu tells the match music apart by its parent.
    engine::Object& soundtrack = engine().createObject("GamePlay Soundtrack", &object());
    auto& source = soundtrack.addComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.music = true;
    source.volume = soundtrackVolume;
    source.play();
}

void KZ_GamePlayHandler::onStart() {
    if (gameplayCanvas) gameplayCanvas->setEnabled(true);
    if (gameoverCanvas) gameoverCanvas->setEnabled(false);
    // The spawn comes first because it raises OnPlayerDisabled; the countdown then raises
    // OnPlayerEnabled, which has to be the later of the two.
    SpawnCar();
    WaitForGameStart();
    carSelectednu = selectedCarIndex;
}

engine::Object* KZ_GamePlayHandler::carTemplate() {
    const KZ_PlayerCars* cars = KZ_PlayerCars::Instance(engine());
    if (!cars) return nullptr;
    // Bomb mode has one vehicle of its own, so the selected index plays no part in it.
    if (mode == Mode::Bomb) return cars->bombedVehicleForBombMode.get();
    const KZ_PlayerCars::Car* car = cars->car(selectedCarIndex);
    return car ? car->playerCar.get() : nullptr;
}

void KZ_GamePlayHandler::SpawnCar() {
    engine::Object* original = carTemplate();
    // Without a template no event is raised and player keeps its old value, but onStart still
    // begins the countdown.
    if (!original) {
        engine().log().error("KZ_GamePlayHandler: no player car to spawn");
        return;
    }
    player = &engine().instantiate(*original);
    // Spawned goes out before disabled, and both before the car is placed, so a listener must not
    // take the car's position at this point for the spawn point.
    OnPlayerSpawned.raise(*player);
    OnPlayerDisabled.raise();
    placeOnSpawnPoint(*player);
    if (dayOrNight == DayOrNight::Night || dayOrNight == DayOrNight::Rainy) switchOnLowBeams(*player);
}

void KZ_GamePlayHandler::switchOnLowBeams(engine::Object& car) {
    if (auto* controller = car.getComponent<vehicle::VehicleController>()) controller->setLowBeamHeadlights(true);
}

void KZ_GamePlayHandler::placeOnSpawnPoint(engine::Object& car) const {
    if (spawnLocation) car.transform().setPosition(spawnLocation->transform().position());
    // The rotation is reset, not copied from the spawn location, and the velocity is along z
    // whichever way that location faces. With a minimumSpeed of 20 the car starts at 20 / 1.75,
    // about 11.4. A car without a rigid body is only placed.
    car.transform().setRotation(engine::Quat{});
    if (auto* body = car.getComponent<physics::RigidBody>()) body->setVelocity({0, 0, minimumSpeed / spawnSpeedDivisor});
}

void KZ_GamePlayHandler::WaitForGameStart() {
    // gameStarted turns true after the event, so a listener of OnPlayerEnabled still reads it as
    // false.
    afterDelay(countdownSeconds, [this] {
        OnPlayerEnabled.raise();
        gameStarted = true;
    });
}

void KZ_GamePlayHandler::onFrame() {
    fadeMusicIn();
    carSelectednu = selectedCarIndex;
    // A switch at 0 mutes the master volume on the next frame, and turning it to 1 later fades in
    // again from silence. Any other value neither mutes nor fades.
    if (musicKey_.value(engine().preferences()) == 0) engine().setMasterVolume(0);
}

void KZ_GamePlayHandler::fadeMusicIn() {
    engine::Engine& e = engine();
    // Nothing rises during the first half second after the load, nor while paused.
    if (e.masterVolume() >= 1.0f || paused || e.timeSinceSceneLoad() <= musicStartsAfter) return;
    if (musicKey_.value(e.preferences()) != 1) return;
    // The volume grows by the frame's seconds, so a fade from 0 takes about one second and ends
    // some 1.5 s after the load. The minimum stops the last step at 1: 0.99 plus 0.02 gives 1, not
    // 1.01.
    e.setMasterVolume(std::min(1.0f, e.masterVolume() + e.deltaTime()));
}

void KZ_GamePlayHandler::Paused() {
    // Flipped before the events, so listeners that read paused see the new state. The same call
    // pauses and resumes, so a caller that only wants to pause must check the flag first.
    paused = !paused;
    if (paused) {
        OnPaused.raise();
    } else {
        OnResumed.raise();
    }
    if (SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance(engine())) sender->ClickPauseBtn(paused);
}

void KZ_GamePlayHandler::RestartGame() {
    // Reloads whichever scene is active. Unlike MainMenu, a restart also sets the shared time
    // limit to 104 s and lowers timesUp.
    engine().loadScene(engine().activeSceneIndex());
    signals::coinSystem::TotalTime = restartTimeLimit;
    signals::coinSystem::timesUp = false;
    showLoadingScreens();
    resetValues();
}

void KZ_GamePlayHandler::MainMenu() {
    engine().loadScene(mainMenuBuildIndex);
    resetValues();
    showLoadingScreens();
}

void KZ_GamePlayHandler::showLoadingScreens() const {
    show(loadingScreen);
    show(loadingScreen2);
    show(loadingScreen3);
}

// These fields are static, so loading a scene does not by itself reset them: a match lost before
// would otherwise leave isgameover raised for the next one.
void KZ_GamePlayHandler::resetValues() {
    signals::scoreManager::isgameover = false;
    signals::scoreManager::isGamewin = false;
    signals::KZ_MainMenuHandler::noOfTurboUpgrades = 0;
    signals::KZ_MainMenuHandler::noOfMesileUpgrades = 0;
    signals::KZ_MainMenuHandler::noOfMkillUpgrades = 0;
    signals::nitrousUpgrade_Script::nitrousHit = false;
    signals::shieldUpgrade_Script::useShield = false;
}

}  // namespace game
