/*
 * Runs the garage's modification panel for whichever car the menu handler has on show. Each frame
 * it looks up that car and its applier again, eases the stat bars towards the car's figures and
 * refreshes the level texts. The paint, wheel and upgrade operations change the current applier
 * and then call its UpdateStats, which applies and saves the change; without an applier they do
 * nothing. Choosing a class and colouring its button only touch the interface, and BuyProperty
 * only the preferences.
 */
#include "game/frontend/KZ_ModHandler.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/frontend/KZ_ModApplier.hpp"
#include "game/settings/KZ_Wheels.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/shared/SavedCurrency.hpp"
#include "game/shared/ShownNumber.hpp"
#include "game/shared/Visibility.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

namespace {

using Handler = KZ_ModHandler;

// What a full bar stands for: km/h of top speed, degrees of steering at speed, brake torque.
constexpr float fullSpeedBar = 350;
constexpr float fullHandlingBar = 22;
constexpr float fullBrakeBar = 10000;
// Rate at which a bar closes its gap, per second: at 60 frames a second each frame covers 5 / 60,
// about a twelfth, of what is left.
constexpr float barSpeed = 5;

// Moves by a share of the remaining gap, so the bar slows as it nears the target. From 0.2 towards
// 0.6 with a step of 0.1 it goes to 0.24.
void moveBar(const engine::Ref<engine::Slider>& bar, float target, float step) {
    if (bar) bar->value += (target - bar->value) * step;
}

// The image and the label are looked up on the same object, and either may be absent.
void paintButton(engine::Object* button, engine::Color colour, engine::Color labelColour) {
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>()) image->color = colour;
    if (auto* label = button->getComponent<engine::Text>()) label->color = labelColour;
}

}  // namespace

const engine::ComponentType KZ_ModHandler::Type = engine::ComponentType::of<KZ_ModHandler>(
    "KZ_ModHandler", {
        engine::Method("ChooseClass", &Handler::ChooseClass),
        engine::Method("CheckButtonColors", &Handler::CheckButtonColors),
        engine::Method("ChangeWheels", &Handler::ChangeWheels),
        engine::Method("UpgradeSpeed", &Handler::UpgradeSpeed),
        engine::Method("UpgradeHandling", &Handler::UpgradeHandling),
        engine::Method("UpgradeBrake", &Handler::UpgradeBrake),
        engine::Method("UpgradeSiren", &Handler::UpgradeSiren),
    });

void KZ_ModHandler::describeFields(engine::FieldVisitor& v) {
    v("menuHandler", menuHandler);
    v("currentCar", currentCar);
    v("currentApplier", currentApplier);
    v("colorClass", colorClass);
    v("wheelClass", wheelClass);
    v("upgradesClass", upgradesClass);
    v("bodyPaintButton", bodyPaintButton);
    v("rimButton", rimButton);
    v("upgradeButton", upgradeButton);
    v("orgButtonColor", orgButtonColor);
    v("speedBar", speedBar);
    v("handlingBar", handlingBar);
    v("brakeBar", brakeBar);
    v("maxSpeedBar", maxSpeedBar);
    v("maxHandlingBar", maxHandlingBar);
    v("maxBrakeBar", maxBrakeBar);
    v("speedUpgradeLevel", speedUpgradeLevel);
    v("handlingUpgradeLevel", handlingUpgradeLevel);
    v("brakeUpgradeLevel", brakeUpgradeLevel);
    v("sirenUpgradeLevel", sirenUpgradeLevel);
}

void KZ_ModHandler::onCreated() {
    // The paint button's colours stand for all three class buttons, and are read here before
    // CheckButtonColors can repaint it.
    if (auto* image = bodyPaintButton ? bodyPaintButton->getComponent<engine::Image>() : nullptr)
        orgButtonColor = image->color;
    if (auto* label = bodyPaintButton ? bodyPaintButton->getComponent<engine::Text>() : nullptr)
        orgLabelColor_ = label->color;
    // A handler already set is kept; the search is only a fallback.
    if (!menuHandler) menuHandler = engine().findComponent<KZ_MainMenuHandler>(true);
    followCarOnShow();
}

void KZ_ModHandler::onFrame() {
    followCarOnShow();
    moveBars();
    showLevels();
}

void KZ_ModHandler::followCarOnShow() {
    if (!sceneHas(*this, menuHandler, "menuHandler")) return;
    const int index = menuHandler->carIndex;
    // An index outside the list, as with an empty garage, leaves the previous car and applier in
    // place.
    if (index < 0 || index >= static_cast<int>(menuHandler->cars.size())) return;
    currentCar = menuHandler->cars[index];
    // The applier list may be shorter than the car list; a car without an entry gets a null
    // applier.
    engine::Component* applier = index < static_cast<int>(menuHandler->currentModAppliers.size())
                                     ? menuHandler->currentModAppliers[index].get()
                                     : nullptr;
    // The menu handler stores appliers as plain components, so the type is checked before the
    // cast. A component of another type counts as no applier.
    currentApplier = applier && applier->type().isA(KZ_ModApplier::Type) ? static_cast<KZ_ModApplier*>(applier) : nullptr;
}

void KZ_ModHandler::moveBars() {
    const vehicle::VehicleController* controller = currentApplier ? currentApplier->controller() : nullptr;
    if (!controller) return;
    const float step = engine().deltaTime() * barSpeed;
    // Bars show a share of the full figure: 280 km/h gives 280 / 350 = 0.8. The three max bars
    // below use the applier's ceilings on the same scales, so each pair can be compared.
    moveBar(speedBar, controller->maxSpeed / fullSpeedBar, step);
    moveBar(handlingBar, controller->highSpeedSteerAngle / fullHandlingBar, step);
    moveBar(brakeBar, controller->brakeTorque / fullBrakeBar, step);
    moveBar(maxSpeedBar, currentApplier->maxUpgradeSpeed / fullSpeedBar, step);
    moveBar(maxHandlingBar, currentApplier->maxUpgradeHandling / fullHandlingBar, step);
    moveBar(maxBrakeBar, currentApplier->maxUpgradeBrake / fullBrakeBar, step);
}

void KZ_ModHandler::showLevels() {
    if (!currentApplier) return;
    showNumber(speedUpgradeLevel.get(), currentApplier->speedLevel());
    showNumber(handlingUpgradeLevel.get(), currentApplier->handlingLevel());
    showNumber(brakeUpgradeLevel.get(), currentApplier->brakeLevel());
    // Being purchased is not enough for "ON": the front lights must also have been built and their
    // group be active.
    const bool sirenOn = currentApplier->isSirenPurchased && currentApplier->attachedFrontSiren &&
                         currentApplier->attachedFrontSiren->activeSelf();
    const SirenShown wanted = sirenOn ? SirenShown::On : SirenShown::Off;
    // The text is written only when the state changes. The initial Unknown equals neither state,
    // so the first pass with a text object writes it, and the state is not recorded until there is
    // one.
    if (wanted == sirenShown_ || !sirenUpgradeLevel) return;
    sirenShown_ = wanted;
    sirenUpgradeLevel->text = sirenOn ? sirenOnLabel : sirenOffLabel;
}

engine::Object* KZ_ModHandler::objectAt(const std::string& path, std::string_view operation) const {
    engine::Object* found = engine().findPath(path);
    if (!found) engine().log().error(std::string(operation) + ": no object at \"" + path + "\"");
    return found;
}

void KZ_ModHandler::ChooseClass(const std::string& panelPath) {
    engine::Object* panel = objectAt(panelPath, "ChooseClass");
    // The path is resolved before anything is hidden, so a wrong one leaves the open panel as it
    // was.
    if (!panel) return;
    hide(colorClass);
    hide(wheelClass);
    hide(upgradesClass);
    // Has to follow the hiding, since the chosen panel may be one of the three.
    show(panel);
}

void KZ_ModHandler::CheckButtonColors(const std::string& buttonPath) {
    engine::Object* button = objectAt(buttonPath, "CheckButtonColors");
    if (!button) return;
    for (engine::Object* classButton : {bodyPaintButton.get(), rimButton.get(), upgradeButton.get()})
        paintButton(classButton, orgButtonColor, orgLabelColor_);
    // Painted last, as the loop has just reset this button too if it is one of the three.
    paintButton(button, chosenButtonColor, chosenLabelColor);
}

void KZ_ModHandler::ChangeChassisColor(engine::Color colour) {
    if (!currentApplier) return;
    // A colour with alpha 0 or less is saved, but paintBody does not put it on the body.
    currentApplier->bodyColor = colour;
    currentApplier->UpdateStats();
}

void KZ_ModHandler::ChangeWheels(int index) {
    const KZ_Wheels* wheels = KZ_Wheels::Instance(engine());
    if (!currentApplier || !wheels || index < 0 || index >= static_cast<int>(wheels->wheels.size())) return;
    // Both fields have to change together: the template gives the wheels their look now, while the
    // index is what gets saved and finds the template again at the next load.
    currentApplier->selectedWheel = wheels->wheels[index].wheel;
    currentApplier->wheelIndex = index;
    currentApplier->UpdateStats();
}

// `level` is the car's present level and `set` the setter for the same stat. Level 4 becomes 5; at
// 5 the call ends without applying or saving anything.
void KZ_ModHandler::upgrade(int level, void (KZ_ModApplier::*set)(int)) {
    if (!currentApplier || level + 1 > KZ_ModApplier::maxLevel) return;
    (currentApplier.get()->*set)(level + 1);
    currentApplier->UpdateStats();
}

void KZ_ModHandler::UpgradeSpeed() {
    // The applier is checked here as well because its level is read before upgrade() can test it.
    if (currentApplier) upgrade(currentApplier->speedLevel(), &KZ_ModApplier::setSpeedLevel);
}

void KZ_ModHandler::UpgradeHandling() {
    if (currentApplier) upgrade(currentApplier->handlingLevel(), &KZ_ModApplier::setHandlingLevel);
}

void KZ_ModHandler::UpgradeBrake() {
    if (currentApplier) upgrade(currentApplier->brakeLevel(), &KZ_ModApplier::setBrakeLevel);
}

void KZ_ModHandler::UpgradeSiren() {
    if (!currentApplier) return;
    // The order matters: UpdateStats builds the siren only once it is marked as purchased, and
    // ToggleSiren needs both the mark and the built siren. Each further call flips the siren
    // again, so the same button also switches it on and off.
    currentApplier->isSirenPurchased = true;
    currentApplier->UpdateStats();
    currentApplier->ToggleSiren();
}

void KZ_ModHandler::BuyProperty(int price, const std::string& key) {
    SavedCurrency saved(engine().preferences());
    saved.add(-price);
    // The key is used exactly as given, so one that belongs to a car must already include the
    // car's name, as KZ_ModApplier::key builds it.
    engine().preferences().setInt(key, 1);
}

}  // namespace game
