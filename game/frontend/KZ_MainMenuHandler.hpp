#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Scene.hpp"
#include "game/bridge/CallbackOwner.hpp"
#include "game/shared/MusicSwitch.hpp"
#include "game/shared/SavedCurrency.hpp"
#include "game/shared/WatchedPreference.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace engine {
class Slider;
class Text;
}

namespace vehicle {
class VehicleController;
}

namespace game {

struct LevelParameters;

/// The main menu and garage: the menu screens, the garage cars with browsing, buying and selecting,
/// the saved currency and equipment displays, the music switch, and the ten level launches.
class KZ_MainMenuHandler : public engine::Component, public signals::KZ_MainMenuHandler {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onCreated() override;
    void onStart() override;
    void onFrame() override;

    // The level buttons.
    void Level1();
    void Level02();
    void Level03();
    void Level04();
    void Level05();
    void Level06();
    void Level07();
    void Level08();
    void Level09();
    void Level10();

    void PositiveCarIndex();
    void NegativeCarIndex();
    void BuyCar();
    void SelectCar();
    /// The menu switch, given the path of the menu object from a scene root (as buttons give it).
    void EnableMenu(const std::string& menuPath);
    void EnableMenu(engine::Object* menu);
    void backtomainmanu();
    void cacelOptions();
    void SelectMode(int modeIndex);
    void method_turnON();
    void method_turnOFF();
    void QuitGame();
    /// Leaves the menu for the attract scene (the build list's "Attract").
    void ShowAttractScene();

    void SpawnCar();
    void CreateCars();
    void BestScores();
    /// The rewarded advert asked for with the car at `index` on show was watched: that car is
    /// unlocked without cost, whichever car is on show now.
    void UnlockCar(int index);

    /// The name of the menu objects whose closing opens the garage.
    static constexpr std::string_view titleMenuName = "main manue";
    // Texts it writes, as the game writes them; a front end may show them in the player's language.
    static constexpr std::string_view advertLabel = "看广告解锁车辆";
    static constexpr std::string_view bestScoreLabel = "BEST SCORE\n";  // followed by the score
    static constexpr std::string_view sliderCanvasName = "Slider";
    static constexpr std::string_view optionsMenuName = "Options";
    static constexpr int testingCurrency = 1000000;
    static constexpr std::string_view attractSceneName = "Attract";

    engine::Ref<engine::Object> mainmanu;
    engine::Ref<engine::Object> carSelectionMenu;
    engine::Ref<engine::Object> sliderCanvas;
    engine::Ref<engine::Object> sliderLevel;
    engine::Ref<engine::Object> optionsMenu;
    engine::Ref<engine::Object> sceneSelectionMenu;
    engine::Ref<engine::Object> modsSelectionMenu;
    engine::Ref<engine::Object> coinsMenu;
    engine::Ref<engine::Object> creditsMenu;
    engine::Ref<engine::Object> loadingScreen;
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::Object> garage;
    engine::Ref<engine::Object> garageCamera;
    engine::Ref<engine::Object> mainmanuEnvironment;
    engine::Ref<engine::Object> mainmanuCamera;
    engine::Ref<engine::Object> currencygameobject;
    engine::Ref<engine::Object> stripes;
    engine::Ref<engine::Text> currency;
    engine::Ref<engine::Text> currency2;
    engine::Ref<engine::Object> buyCarButton;
    engine::Ref<engine::Object> selectCarButton;
    engine::Ref<engine::Object> modCarPanel;
    engine::Ref<engine::Object> carSpawnLocation;
    engine::Ref<engine::Text> noOftrubo;
    engine::Ref<engine::Text> noOfmesiles;
    engine::Ref<engine::Text> noOfmkills;
    engine::Ref<engine::Text> noofturbo2;
    engine::Ref<engine::Text> noofmesiles2;
    engine::Ref<engine::Text> noofmkills2;
    engine::Ref<engine::Object> car0pannel;
    engine::Ref<engine::Object> car1pannel;
    engine::Ref<engine::Object> car2pannel;
    engine::Ref<engine::Object> car3pannel;
    engine::Ref<engine::Object> bestScoreOneWay;
    engine::Ref<engine::Object> bestScoreTwoWay;
    engine::Ref<engine::Object> bestScoreTimeLeft;
    engine::Ref<engine::Object> bestScoreBomb;
    MusicSwitch music;

    // Run-time state.
    std::vector<engine::Ref<engine::Object>> cars;
    std::vector<engine::Ref<vehicle::VehicleController>> currentCarControllers;
    std::vector<engine::Ref<engine::Component>> currentModAppliers;
    int carIndex = 0;
    std::shared_ptr<const engine::AsyncLoad> async;

private:
    void launch(const LevelParameters& level);
    void startMenuSoundtrack();
    void showLevelSliderOverGarage();
    void openGarage();
    void hideScreens();
    void showEquipmentOfCarOnShow();
    void showOwnership(bool owned);
    void placeGarageCars();
    void browse(int step, const std::string& report);
    /// Brings `carIndex` into the garage's list; false when the garage has no cars.
    bool carOnShowInRange();
    std::string ownershipKey(int index) const;
    bool owned(int index) const;

    CallbackOwner advertCallbacks_;
    WatchedPreference shownCurrency_{SavedCurrency::preferenceKey};
};

}  // namespace game
