/*
 * Shows a briefing before a match and holds the match back until the player dismisses it. At start
 * it hides the match objects and the match display, fills in the targets and equipment, and
 * schedules the button. The press brings the display back and starts the closing animation;
 * deActivate follows after closingTime, switches the match objects on and the panel off.
 */
#include "game/frontend/levelInfo_pannelScript.hpp"

#include <charconv>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Text.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "game/frontend/EquipmentTable.hpp"
#include "game/shared/SelectedPlayerCar.hpp"
#include "game/shared/ShownNumber.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace game {

// activateButton and deActivate are also passed to callLater as strings, so a rename has to change
// both places.
const engine::ComponentType levelInfo_pannelScript::Type = engine::ComponentType::of<levelInfo_pannelScript>(
    "levelInfo_pannelScript", {
        engine::Method("activateButton", &levelInfo_pannelScript::activateButton),
        engine::Method("buttonPressed", &levelInfo_pannelScript::buttonPressed),
        engine::Method("deActivate", &levelInfo_pannelScript::deActivate),
        engine::Method("startAnimation", &levelInfo_pannelScript::startAnimation),
    });

namespace {

// By selected car; the briefing keeps its own table (the garage's panel differs for cars 1 and 2).
constexpr EquipmentTable<4> equipmentByCar{{
    {levelInfo_pannelScript::noSpecialPickups, levelInfo_pannelScript::noSpecialPickups,
     levelInfo_pannelScript::noSpecialPickups},
    {"01", "06", "01"},
    {"02", "06", "02"},
    {"05", "12", "05"},
}};

// The plain number format: whole values without decimals (200, 104), others as short as they read back.
void setPlainNumber(engine::Text& text, float value) {
    // Room for every float in fixed notation: the largest takes 39 digits, and the smallest
    // fractions stay below 64 characters.
    char digits[64];
    // Without a precision the shortest digits that read back as the same float are written: 104.5
    // gives "104.5" and 200 gives "200". On an error the text becomes empty rather than showing
    // unset characters.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    text.text.assign(digits, error == std::errc() ? end : digits);
}

// An empty reference or an object without an Animator is skipped, so either image may go without
// an animation.
void enableAnimator(const engine::Ref<engine::Object>& object) {
    if (!object) return;
    if (auto* animator = object->getComponent<engine::Animator>()) animator->setEnabled(true);
}

}  // namespace

void levelInfo_pannelScript::describeFields(engine::FieldVisitor& v) {
    v("totalTime", totalTime);
    v("totalEnemies", totalEnemies);
    v("totalTurbos", totalTurbos);
    v("totalMesiles", totalMesiles);
    v("totalMkills", totalMkills);
    v("gameManager", gameManager);
    v("trafficpooling", trafficpooling);
    v("healthBar", healthBar);
    v("ammoBar", ammoBar);
    v("coinText", coinText);
    v("enemykilledText", enemykilledText);
    v("timeText", timeText);
    v("image1", image1);
    v("image2", image2);
    v("button", button);
}

void levelInfo_pannelScript::onStart() {
    hide(gameManager);
    // The traffic pool is held back too, whether or not the scene placed it inactive.
    hide(trafficpooling);
    // These elements return on the button press, earlier than the game manager and the traffic
    // pool, which wait for deActivate.
    setMatchDisplayShown(false);
    showLevelTargets();
    // The button comes only after buttonDelay, so the panel cannot be dismissed before then.
    callLater("activateButton", buttonDelay);
    showEquipment(engine().preferences().getInt(SelectedPlayerCar::preferenceKey));
}

void levelInfo_pannelScript::activateButton() { show(button); }

void levelInfo_pannelScript::buttonPressed() {
    startAnimation();
    // The panel object stays active for closingTime so that the image animations can play;
    // deActivate then switches it off.
    callLater("deActivate", closingTime);
    setMatchDisplayShown(true);
    // Hidden at once, so a second press cannot schedule deActivate again while the panel closes.
    hide(button);
    signals::CarCamera::calc_sctichcunt = true;
    signals::CarCamera::switchcont = 1;
    // The host is told last and may be absent; the panel closes either way.
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickSelectBtn("buttonPressed");
}

void levelInfo_pannelScript::deActivate() {
    engine().log().debug("deactivate");
    show(gameManager);
    show(trafficpooling);
    object().setActive(false);
}

void levelInfo_pannelScript::startAnimation() {
    enableAnimator(image1);
    enableAnimator(image2);
}

void levelInfo_pannelScript::setMatchDisplayShown(bool shown) {
    for (const engine::Ref<engine::Object>& element : {healthBar, ammoBar, coinText, enemykilledText, timeText}) setShown(element, shown);
}

// Reads the targets once, from onStart, so the shared match state must already hold this level's
// values; a later change does not reach the panel.
void levelInfo_pannelScript::showLevelTargets() {
    if (totalTime) setPlainNumber(*totalTime, signals::coinSystem::TotalTime);
    showNumber(totalEnemies, signals::scoreManager::totalEnemyKillto_win);
}

void levelInfo_pannelScript::showEquipment(int selectedCar) {
    // When no equipment is found for the car, the three texts keep what they held before.
    if (const Equipment* equipment = equipmentOf(equipmentByCar, selectedCar))
        equipment->showIn(totalTurbos, totalMesiles, totalMkills);
}

}  // namespace game
