/*
 * Runs the main menu and its garage. Creation sets up music, sound and time scale, then builds one
 * hidden car per list entry and shows the selected one. Browsing, buying and unlocking all end in
 * SpawnCar, which redraws the garage from carIndex and the ownership preferences. Menu methods
 * switch screens by showing and hiding scene objects, and a level launch saves the car, shows the
 * loading screen and starts an asynchronous load whose progress the frame step draws. Flags in
 * signals let other code ask for the level screens.
 */
#include "game/frontend/KZ_MainMenuHandler.hpp"

#include <array>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "game/frontend/EquipmentTable.hpp"
#include "game/frontend/LevelCatalogue.hpp"
#include "game/shared/BestScores.hpp"
#include "game/settings/KZ_PlayerCars.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/shared/SavedCurrency.hpp"
#include "game/shared/SelectedPlayerCar.hpp"
#include "game/shared/ShownNumber.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PlayerSignals.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

namespace {

using Handler = KZ_MainMenuHandler;

constexpr std::string_view firstRunKey = "firstRun";
constexpr std::string_view selectedModeKey = "SelectedModeIndex";
constexpr std::string_view soundtrackName = "Main Menu Soundtrack";

// By car on show; the garage keeps its own table (the briefing's differs for cars 1 and 2).
constexpr EquipmentTable<4> equipmentByCar{{
    {"00", "00", "00"},
    {"02", "06", "02"},
    {"02", "09", "02"},
    {"05", "12", "05"},
}};

// Gives null both for an empty reference and for an object without a text, so one test at the
// caller covers both.
engine::Text* labelOf(const engine::Ref<engine::Object>& object) {
    return object ? object->getComponentInChildren<engine::Text>(true) : nullptr;
}

// The bridge may be absent: callers test the result for null and carry on without the report.
SendMsgAndroidUtil* host(engine::Engine& engine) { return SendMsgAndroidUtil::Instance(engine); }

}  // namespace

// EnableMenu has two overloads, so the cast is needed to pick the one taking a path; the overload
// taking an object is for calls from C++.
const engine::ComponentType KZ_MainMenuHandler::Type = engine::ComponentType::of<KZ_MainMenuHandler>(
    "KZ_MainMenuHandler", {
        engine::Method("Level1", &Handler::Level1),
        engine::Method("Level02", &Handler::Level02),
        engine::Method("Level03", &Handler::Level03),
        engine::Method("Level04", &Handler::Level04),
        engine::Method("Level05", &Handler::Level05),
        engine::Method("Level06", &Handler::Level06),
        engine::Method("Level07", &Handler::Level07),
        engine::Method("Level08", &Handler::Level08),
        engine::Method("Level09", &Handler::Level09),
        engine::Method("Level10", &Handler::Level10),
        engine::Method("PositiveCarIndex", &Handler::PositiveCarIndex),
        engine::Method("NegativeCarIndex", &Handler::NegativeCarIndex),
        engine::Method("BuyCar", &Handler::BuyCar),
        engine::Method("SelectCar", &Handler::SelectCar),
        engine::Method("EnableMenu", static_cast<void (Handler::*)(const std::string&)>(&Handler::EnableMenu)),
        engine::Method("backtomainmanu", &Handler::backtomainmanu),
        engine::Method("cacelOptions", &Handler::cacelOptions),
        engine::Method("SelectMode", &Handler::SelectMode),
        engine::Method("method_turnON", &Handler::method_turnON),
        engine::Method("method_turnOFF", &Handler::method_turnOFF),
        engine::Method("QuitGame", &Handler::QuitGame),
        engine::Method("ShowAttractScene", &Handler::ShowAttractScene),
    });

void KZ_MainMenuHandler::describeFields(engine::FieldVisitor& v) {
    v("mainmanu", mainmanu);
    v("carSelectionMenu", carSelectionMenu);
    v("sliderCanvas", sliderCanvas);
    v("sliderLevel", sliderLevel);
    v("optionsMenu", optionsMenu);
    v("sceneSelectionMenu", sceneSelectionMenu);
    v("modsSelectionMenu", modsSelectionMenu);
    v("coinsMenu", coinsMenu);
    v("creditsMenu", creditsMenu);
    v("loadingScreen", loadingScreen);
    v("loadingBar", loadingBar);
    v("garage", garage);
    v("garageCamera", garageCamera);
    v("mainmanuEnvironment", mainmanuEnvironment);
    v("mainmanuCamera", mainmanuCamera);
    v("currencygameobject", currencygameobject);
    v("stripes", stripes);
    v("currency", currency);
    v("currency2", currency2);
    v("buyCarButton", buyCarButton);
    v("selectCarButton", selectCarButton);
    v("modCarPanel", modCarPanel);
    v("carSpawnLocation", carSpawnLocation);
    v("noOftrubo", noOftrubo);
    v("noOfmesiles", noOfmesiles);
    v("noOfmkills", noOfmkills);
    v("noofturbo2", noofturbo2);
    v("noofmesiles2", noofmesiles2);
    v("noofmkills2", noofmkills2);
    v("car0pannel", car0pannel);
    v("car1pannel", car1pannel);
    v("car2pannel", car2pannel);
    v("car3pannel", car3pannel);
    v("bestScoreOneWay", bestScoreOneWay);
    v("bestScoreTwoWay", bestScoreTwoWay);
    v("bestScoreTimeLeft", bestScoreTimeLeft);
    v("bestScoreBomb", bestScoreBomb);
    // These three scene names fill members of the music switch, not fields of this class, so the
    // names and the members differ.
    v("turnON", music.turnONButton);
    v("turnOFF", music.turnOFFButton);
    v("backgroundmusic", music.music);
    v("carIndex", carIndex);
}

// ---- Start of the menu ----

void KZ_MainMenuHandler::onCreated() {
    engine::Preferences& preferences = engine().preferences();
    // The music is turned on only while this key reads 0. Setting it to 1 makes later starts skip
    // the branch and keep the player's own choice.
    if (preferences.getInt(firstRunKey) == 0) {
        method_turnON();
        preferences.setInt(firstRunKey, 1);
    }
    music.follow(preferences);

    signals::carConfigs::isManu = true;
    show(mainmanu);
    signals::mainmanuHandler::ismainmanu = false;
    engine().log().debug("isgarage is set active  true here");
    signals::scrip_disabler::isGarage = true;

    engine().setTimeScale(1);
    engine().setMasterVolume(1);
    startMenuSoundtrack();

    KZ_VelostraProperties* settings = KZ_VelostraProperties::Instance(engine());
    // This comes before the first frame, which reads the saved amount for both currency texts.
    if (settings && settings->_1MMoneyForTesting) SavedCurrency(preferences).set(testingCurrency);

    const KZ_PlayerCars* carList = KZ_PlayerCars::Instance(engine());
    // The order matters from here: the index is brought into the list, CreateCars fills the
    // garage, and SpawnCar needs both to show a car.
    carIndex = SelectedPlayerCar::index(preferences, carList ? carList->cars.size() : 0);
    CreateCars();
    SpawnCar();
}

void KZ_MainMenuHandler::startMenuSoundtrack() {
    KZ_VelostraProperties* settings = KZ_VelostraProperties::Instance(engine());
    // Without settings or clips no soundtrack object is made, and the index of the last clip below
    // cannot become -1.
    if (!settings || settings->mainMenuClips.empty()) return;
    const int last = static_cast<int>(settings->mainMenuClips.size()) - 1;
    // Under the music the switch turns off, when the scene names it: a soundtrack beside it would play
    // on with the music switched off.
    engine::Object* parent = music.music ? music.music.get() : &object();
    engine::Object& soundtrack = engine().createObject(std::string(soundtrackName), parent);
    auto& source = soundtrack.addComponent<engine::AudioSource>();
    source.clip = settings->mainMenuClips[engine().random().range(0, last)];
    source.loop = true;
    source.music = true;
    source.volume = 1;
    source.nearDistance = 0;
    source.farDistance = 0;
    source.playOnAwake = true;  // starts again when the music is switched back on
    if (soundtrack.activeInHierarchy()) source.play();
}

void KZ_MainMenuHandler::onStart() {
    // A request left by other code to open on the levels. It is handled here because onCreated has
    // already shown the title menu, which this hides again; clearing the flag makes it work once.
    if (signals::KZ_OptionsHandler::showLevels) {
        showLevelSliderOverGarage();
        signals::KZ_OptionsHandler::showLevels = false;
    }
    if (SendMsgAndroidUtil* sender = host(engine())) sender->LoadScene("MainScene");
}

void KZ_MainMenuHandler::showLevelSliderOverGarage() {
    hide(mainmanu);
    hide(carSelectionMenu);
    show(sliderCanvas);
    hide(garage);
    show(garageCamera);
    hide(mainmanuCamera);
    hide(mainmanuEnvironment);
    show(currencygameobject);
    show(stripes);
    show(sliderLevel);
}

// ---- Every frame ----

void KZ_MainMenuHandler::onFrame() {
    const int saved = shownCurrency_.value(engine().preferences());
    showNumber(currency, saved);
    showNumber(currency2, saved);
    // async stays null until a level is launched. Once the load is done the bar keeps the last
    // progress it was given.
    if (async && !async->done && loadingBar) loadingBar->value = async->progress;
    showEquipmentOfCarOnShow();
    // Polled each frame, so the request also works while the menu is already running; clearing it
    // stops the screens from being forced on every frame.
    if (signals::KZ_OptionsHandler::choseLevel) {
        hide(mainmanu);
        hide(carSelectionMenu);
        show(sliderCanvas);
        signals::KZ_OptionsHandler::choseLevel = false;
    }
}

void KZ_MainMenuHandler::showEquipmentOfCarOnShow() {
    // The table has rows for cars 0 to 3. Any other index returns here and leaves the texts and
    // panels as they were.
    const Equipment* equipment = equipmentOf(equipmentByCar, carIndex);
    if (!equipment) return;
    equipment->showIn(noOftrubo, noOfmesiles, noOfmkills);
    equipment->showIn(noofturbo2, noofmesiles2, noofmkills2);
    const std::array<engine::Ref<engine::Object>, 4> panels{car0pannel, car1pannel, car2pannel, car3pannel};
    for (int i = 0; i < static_cast<int>(panels.size()); ++i) setShown(panels[i], i == carIndex);
}

// ---- The garage ----

void KZ_MainMenuHandler::CreateCars() {
    const KZ_PlayerCars* carList = KZ_PlayerCars::Instance(engine());
    if (!carList) return;
    // The garage cars stand at the same index as their list entries, so a gap would shift them all.
    for (std::size_t i = 0; i < carList->cars.size(); ++i) {
        // The whole list is checked before the first car is made, so a missing template leaves the
        // garage empty and not half filled. SpawnCar and BuyCar then stop at carOnShowInRange.
        if (carList->cars[i].playerCar) continue;
        engine().log().error("KZ_PlayerCars: car " + std::to_string(i) + " has no template; the garage shows no cars");
        return;
    }
    // Looked up once for all cars; an unregistered type gives null, and each car then gets a null
    // applier.
    const engine::ComponentType* modApplierType = engine().componentTypes().find("KZ_ModApplier");
    for (const KZ_PlayerCars::Car& entry : carList->cars) {
        engine::Object& car = engine().instantiate(*entry.playerCar);
        auto* controller = car.getComponent<vehicle::VehicleController>();
        // A garage car is only for display, so driving and the engine are switched off. A car
        // without a controller is still accepted.
        if (controller) {
            controller->setCanControl(false);
            controller->setEngineRunning(false);
        }
        car.setActive(false);
        // The three lists grow together, with null where a component is missing, so one index
        // means the same car in each of them.
        cars.push_back(&car);
        currentCarControllers.push_back(controller);
        currentModAppliers.push_back(modApplierType ? car.getComponent(*modApplierType) : nullptr);
    }
}

// The key is built from the object's name: a car named "Racer" is saved under "RacerOwned".
// Renaming a car therefore loses its saved ownership. The index must be in range, as it is not
// checked here.
std::string KZ_MainMenuHandler::ownershipKey(int index) const {
    const engine::Object* car = cars[index].get();
    return car ? car->name() + "Owned" : std::string("Owned");
}

bool KZ_MainMenuHandler::owned(int index) const {
    return engine().preferences().getInt(ownershipKey(index)) == 1;
}

bool KZ_MainMenuHandler::carOnShowInRange() {
    // `carIndex` is a field the scene or a script may write: every use that indexes the garage brings it
    // back into the list first, the way a stored selection is at the start.
    carIndex = SelectedPlayerCar::inRange(carIndex, cars.size());
    return !cars.empty();
}

void KZ_MainMenuHandler::SpawnCar() {
    const KZ_PlayerCars* carList = KZ_PlayerCars::Instance(engine());
    if (!carList || !carOnShowInRange()) return;
    const KZ_PlayerCars::Car& entry = carList->cars[carIndex];
    // A free or unlocked car is saved as owned the first time it is shown. This must come before
    // owned() reads the key, or such a car would appear with the buy button.
    if (entry.price <= 0 || entry.unlocked) engine().preferences().setInt(ownershipKey(carIndex), 1);
    showOwnership(owned(carIndex));
    placeGarageCars();
}

void KZ_MainMenuHandler::showOwnership(bool isOwned) {
    // The label is emptied for an owned car and set again for one that is not, since the same
    // button serves every car.
    if (engine::Text* buyLabel = labelOf(buyCarButton)) buyLabel->text = isOwned ? std::string_view() : advertLabel;
    setShown(buyCarButton, !isOwned);
    setShown(selectCarButton, isOwned);
    setShown(modCarPanel, isOwned);
}

// Needs a filled garage and a carIndex in range, which SpawnCar has checked. All cars are hidden
// and moved to the spawn place, if the scene names one, before the chosen one is shown, so no two
// stand there together.
void KZ_MainMenuHandler::placeGarageCars() {
    for (const engine::Ref<engine::Object>& ref : cars) {
        engine::Object* car = ref.get();
        if (!car) continue;
        car->setActive(false);
        if (carSpawnLocation) {
            car->transform().setPosition(carSpawnLocation->transform().position());
            car->transform().setRotation(carSpawnLocation->transform().rotation());
        }
    }
    show(cars[carIndex]);
}

void KZ_MainMenuHandler::PositiveCarIndex() { browse(1, "PositiveCarIndex"); }

void KZ_MainMenuHandler::NegativeCarIndex() { browse(-1, "NegativeCarIndex"); }

void KZ_MainMenuHandler::browse(int step, const std::string& report) {
    const int count = static_cast<int>(cars.size());
    // Wraps at both ends. Adding count makes up for the negative remainder in C++: with 4 cars,
    // stepping back from 0 gives -1, then 3, while stepping on from 3 gives 4, then 0. An empty
    // garage skips this, as the remainder by 0 is undefined.
    if (count > 0) carIndex = ((carIndex + step) % count + count) % count;
    SpawnCar();
    if (SendMsgAndroidUtil* sender = host(engine())) sender->ClickSelectBtn(report);
}

void KZ_MainMenuHandler::BuyCar() {
    const KZ_PlayerCars* carList = KZ_PlayerCars::Instance(engine());
    if (!carList || !carOnShowInRange()) return;
    SavedCurrency saved(engine().preferences());
    const int price = carList->cars[carIndex].price;
    // A balance equal to the price is enough: 800 coins buy a car priced 800 and leave 0. With
    // less, nothing is deducted and an advert is offered. The callback keeps the index from the
    // moment of the click, so browsing on before it runs does not unlock a different car.
    if (saved.amount() < price) {
        if (SendMsgAndroidUtil* sender = host(engine()))
            sender->ClickWatchAdBtn("BuyCar", [this, asked = carIndex] { UnlockCar(asked); }, advertCallbacks_);
        return;
    }
    saved.set(saved.amount() - price);
    engine().preferences().setInt(ownershipKey(carIndex), 1);
    SpawnCar();
}

void KZ_MainMenuHandler::UnlockCar(int index) {
    // The index comes from an earlier click, so it is checked against the garage again. SpawnCar
    // then redraws the car on show, which may by now be another one.
    if (index < 0 || index >= static_cast<int>(cars.size())) return;
    engine().preferences().setInt(ownershipKey(index), 1);
    SpawnCar();
}

void KZ_MainMenuHandler::SelectCar() {
    // Only the correction of carIndex is wanted here, so the result is ignored. launch calls this
    // too, so the car on show is what gets saved for the match.
    carOnShowInRange();
    engine().preferences().setInt(SelectedPlayerCar::preferenceKey, carIndex);
}

// ---- Menu screens ----

void KZ_MainMenuHandler::EnableMenu(const std::string& menuPath) {
    // Turns the path into an object for the overload below; a path that finds nothing is logged
    // and leaves the screens unchanged.
    engine::Object* menu = engine().findPath(menuPath);
    if (!menu) {
        engine().log().error("EnableMenu: no menu object at \"" + menuPath + "\"");
        return;
    }
    EnableMenu(menu);
}

void KZ_MainMenuHandler::EnableMenu(engine::Object* menu) {
    if (!sceneHas(*this, menu, "the menu to show")) return;
    // The call works as a toggle: a menu that is already showing is closed. Closing the title menu
    // or the slider canvas leads on to the garage, while closing another menu opens nothing in its
    // place.
    if (menu->activeSelf()) {
        menu->setActive(false);
        if (menu->name() == titleMenuName || menu->name() == sliderCanvasName) openGarage();
        return;
    }
    if (menu->name() == optionsMenuName) {
        hide(stripes);
        if (SendMsgAndroidUtil* sender = host(engine())) sender->ClickOpenUIBtn(std::string(optionsMenuName), true);
    }
    if (menu->name() == sliderCanvasName) {
        if (SendMsgAndroidUtil* sender = host(engine())) sender->ClickOpenUIBtn(std::string(sliderCanvasName), true);
    }
    // The hiding must come first, since the requested menu can itself be one of these screens and
    // would be switched off again.
    hideScreens();
    menu->setActive(true);
    // The best scores are read each time this menu opens, so they are current without a check per
    // frame.
    if (menu == modsSelectionMenu) BestScores();
}

void KZ_MainMenuHandler::openGarage() {
    show(carSelectionMenu);
    show(sliderCanvas);
    show(garage);
    show(garageCamera);
    hide(mainmanuCamera);
    hide(mainmanuEnvironment);
    show(currencygameobject);
    show(stripes);
    if (SendMsgAndroidUtil* sender = host(engine())) sender->ClickOpenUIBtn(std::string(titleMenuName), true);
}

// The title menu and the modifications menu are not in this list, so a caller that wants them gone
// must hide them itself.
void KZ_MainMenuHandler::hideScreens() {
    for (const engine::Ref<engine::Object>& screen :
         {optionsMenu, carSelectionMenu, sliderCanvas, sceneSelectionMenu, coinsMenu, creditsMenu, loadingScreen}) {
        hide(screen);
    }
}

void KZ_MainMenuHandler::BestScores() {
    const std::array<engine::Ref<engine::Object>, 4> labels{bestScoreOneWay, bestScoreTwoWay, bestScoreTimeLeft,
                                                            bestScoreBomb};
    // The labels must stand in the order of the score keys, as one index serves both. The game::
    // prefix is needed below because this method has the same name as the type.
    for (std::size_t mode = 0; mode < labels.size(); ++mode) {
        if (engine::Text* text = labelOf(labels[mode]))
            text->text = std::string(bestScoreLabel) + std::to_string(engine().preferences().getInt(game::BestScores::keys[mode]));
    }
}

void KZ_MainMenuHandler::backtomainmanu() {
    if (SendMsgAndroidUtil* sender = host(engine())) sender->ClickSelectBtn("backtomainmanu");
    // The title menu is shown last, after the other screens are hidden and the view has moved from
    // the garage camera to the title camera.
    hideScreens();
    hide(garageCamera);
    show(mainmanuCamera);
    show(mainmanuEnvironment);
    hide(currencygameobject);
    hide(stripes);
    show(mainmanu);
}

// Brings back what EnableMenu hid when the options opened: car selection, the slider canvas and
// the stripes.
void KZ_MainMenuHandler::cacelOptions() {
    hide(optionsMenu);
    show(carSelectionMenu);
    show(sliderCanvas);
    show(stripes);
}

void KZ_MainMenuHandler::SelectMode(int modeIndex) {
    // The mode is saved before the scene menu opens and whether or not the scene has one.
    engine().preferences().setInt(selectedModeKey, modeIndex);
    EnableMenu(sceneSelectionMenu.get());
}

void KZ_MainMenuHandler::method_turnON() { music.turnOn(engine().preferences()); }

void KZ_MainMenuHandler::method_turnOFF() { music.turnOff(engine().preferences()); }

void KZ_MainMenuHandler::QuitGame() { engine().quit(); }

void KZ_MainMenuHandler::ShowAttractScene() {
    const std::vector<engine::SceneEntry>& scenes = engine().buildList();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // The position in the build list is the number used for loading, so the scene is found by
        // name and still loads if the list is reordered.
        if (scenes[i].name != attractSceneName) continue;
        if (SendMsgAndroidUtil* sender = host(engine())) sender->ClickSelectBtn("ShowAttractScene");
        engine().loadSceneNow(static_cast<int>(i));
        return;
    }
    engine().log().error("ShowAttractScene: the build list has no scene \"" + std::string(attractSceneName) + "\"");
}

// ---- Level launches ----

void KZ_MainMenuHandler::Level1() { launch(LevelCatalogue::level(1)); }
void KZ_MainMenuHandler::Level02() { launch(LevelCatalogue::level(2)); }
void KZ_MainMenuHandler::Level03() { launch(LevelCatalogue::level(3)); }
void KZ_MainMenuHandler::Level04() { launch(LevelCatalogue::level(4)); }
void KZ_MainMenuHandler::Level05() { launch(LevelCatalogue::level(5)); }
void KZ_MainMenuHandler::Level06() { launch(LevelCatalogue::level(6)); }
void KZ_MainMenuHandler::Level07() { launch(LevelCatalogue::level(7)); }
void KZ_MainMenuHandler::Level08() { launch(LevelCatalogue::level(8)); }
void KZ_MainMenuHandler::Level09() { launch(LevelCatalogue::level(9)); }
void KZ_MainMenuHandler::Level10() { launch(LevelCatalogue::level(10)); }

// The car is saved before the load is requested, and EnableMenu clears the other screens before
// the loading screen appears. Keeping the returned operation in async is what lets onFrame fill
// the bar. The scene is chosen with the engine's random source, while the match parameters come
// from the level itself.
void KZ_MainMenuHandler::launch(const LevelParameters& level) {
    if (SendMsgAndroidUtil* sender = host(engine())) sender->ClickSelectBtn(std::string(level.operation));
    hide(sliderLevel);
    SelectCar();
    EnableMenu(loadingScreen.get());
    async = engine().loadSceneAsync(LevelCatalogue::chooseScene(level, engine().random()));
    LevelCatalogue::writeMatchParameters(level);
}

}  // namespace game
