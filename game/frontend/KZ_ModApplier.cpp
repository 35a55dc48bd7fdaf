/*
 * Carries one car's upgrade levels, wheel, paint and siren between the saved preferences and the
 * live vehicle. Creation records the stock figures of the vehicle controller and then loads the
 * saved choices into the fields. Enabling hands this applier to the upgrade buttons and runs
 * UpdateStats, which pushes the fields onto the car and writes them back. Code that changes a
 * field therefore has to call UpdateStats afterwards, or the change is neither applied nor saved.
 * The siren's on/off state is the exception: ToggleSiren flips and saves it by itself.
 */
#include "game/frontend/KZ_ModApplier.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"
#include "game/frontend/KZ_ModificationUpgrade.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/settings/KZ_Wheels.hpp"
#include "game/shared/FailSoft.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

namespace {

constexpr std::string_view sirenError =
    "Vehicle is missing headlights or brakelights! In order to use sirens, you need to create at least two "
    "headlights and two brakelights for your vehicles.";
// Distance each siren light is moved sideways from its lamp, along the chassis's right axis.
constexpr float sirenSideShift = 0.25f;

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// The cast keeps this from being an integer division: level 3 gives 3 / 5 = 0.6, where whole
// numbers would give 0 for each level below 5.
float levelShare(int level) { return static_cast<float>(level) / KZ_ModApplier::maxLevel; }

// A saved level outside 0 to 5 (an edited or damaged save) is brought back into range.
int savedLevel(const engine::Preferences& preferences, const std::string& key) {
    return std::clamp(preferences.getInt(key), 0, KZ_ModApplier::maxLevel);
}

}  // namespace

const engine::ComponentType KZ_ModApplier::Type = engine::ComponentType::of<KZ_ModApplier>(
    "KZ_ModApplier", {
        engine::Method("UpdateStats", &KZ_ModApplier::UpdateStats),
        engine::Method("ToggleSiren", &KZ_ModApplier::ToggleSiren),
    });

void KZ_ModApplier::describeFields(engine::FieldVisitor& v) {
    v("_speedLevel", _speedLevel);
    v("_handlingLevel", _handlingLevel);
    v("_brakeLevel", _brakeLevel);
    v("defMaxSpeed", defMaxSpeed, engine::Quantity::speed);
    v("defHandling", defHandling);
    v("defMaxBrake", defMaxBrake);
    v("maxUpgradeSpeed", maxUpgradeSpeed, engine::Quantity::speed);
    v("maxUpgradeHandling", maxUpgradeHandling);
    v("maxUpgradeBrake", maxUpgradeBrake);
    v("selectedWheel", selectedWheel);
    v("wheelIndex", wheelIndex);
    v("bodyColor", bodyColor);
    v("isSirenPurchased", isSirenPurchased);
    v("isSirenAttached", isSirenAttached);
    v("attachedFrontSiren", attachedFrontSiren);
    v("attachedRearSiren", attachedRearSiren);
}

void KZ_ModApplier::setSpeedLevel(int level) {
    if (level <= maxLevel) _speedLevel = level;
}
void KZ_ModApplier::setHandlingLevel(int level) {
    if (level <= maxLevel) _handlingLevel = level;
}
void KZ_ModApplier::setBrakeLevel(int level) {
    if (level <= maxLevel) _brakeLevel = level;
}

// A car object named "Van" stores its speed level under "VanSpeedLevel". Cars with the same object
// name share their saves, and a renamed object no longer finds its old ones.
std::string KZ_ModApplier::key(std::string_view what) const { return object().name() + std::string(what); }

void KZ_ModApplier::onCreated() {
    carController = object().getComponent<vehicle::VehicleController>();
    // The stock figures have to be read before the first UpdateStats, because applyLevels
    // overwrites these same controller fields and interpolates from the stock ones.
    if (carController) {
        defMaxSpeed = carController->maxSpeed;
        defHandling = carController->highSpeedSteerAngle;
        defMaxBrake = carController->brakeTorque;
    }
    loadModifications();
}

void KZ_ModApplier::loadModifications() {
    const engine::Preferences& preferences = engine().preferences();
    const KZ_Wheels* wheels = KZ_Wheels::Instance(engine());
    const int wheelCount = wheels ? static_cast<int>(wheels->wheels.size()) : 0;
    wheelIndex = preferences.getInt(key("SelectedWheel"));
    // The saved index may not fit the wheel list, so it falls back to the first wheel. With an
    // empty or absent list the template stays null and applyWheelModel leaves the car's own wheels
    // alone.
    if (wheelIndex < 0 || wheelIndex >= wheelCount) wheelIndex = 0;
    selectedWheel = wheelCount > 0 ? wheels->wheels[wheelIndex].wheel : nullptr;
    _speedLevel = savedLevel(preferences, key("SpeedLevel"));
    _handlingLevel = savedLevel(preferences, key("HandlingLevel"));
    _brakeLevel = savedLevel(preferences, key("BrakeLevel"));
    const std::vector<float> colour = preferences.getFloatArray(key("BodyColor"));
    // Only an array of exactly four numbers counts as a saved colour. Otherwise the default from
    // the settings is used, and without settings bodyColor keeps the value it had.
    if (colour.size() == 4) {
        bodyColor = {colour[0], colour[1], colour[2], colour[3]};
    } else if (const KZ_VelostraProperties* settings = KZ_VelostraProperties::Instance(engine())) {
        bodyColor = settings->_defaultBodyColor;
    }
    isSirenPurchased = preferences.getInt(key("Siren")) == 1;
    isSirenAttached = preferences.getInt(key("SirenAttached")) == 1;
}

void KZ_ModApplier::onEnabled() {
    std::vector<KZ_ModificationUpgrade*> buttons;
    engine().findComponents(buttons, true);
    // Each button holds a single applier, so the car enabled last is the one the buttons act on.
    for (KZ_ModificationUpgrade* button : buttons) button->applier = this;
    UpdateStats();
}

// Keeps each upgrade ceiling at or above the figure the controller has now: a ceiling of 180 with
// a controller speed of 200 becomes 200. The ceilings only ever rise here.
void KZ_ModApplier::onFrame() {
    if (!sceneHas(*this, carController, "a VehicleController")) return;
    maxUpgradeSpeed = std::max(maxUpgradeSpeed, carController->maxSpeed);
    maxUpgradeHandling = std::max(maxUpgradeHandling, carController->highSpeedSteerAngle);
    maxUpgradeBrake = std::max(maxUpgradeBrake, carController->brakeTorque);
}

// CreateSiren runs only while no front siren group exists, so repeated calls do not build a second
// siren. Storing comes last and saves the fields, not the figures on the controller.
void KZ_ModApplier::UpdateStats() {
    applyLevels();
    engine().log().debug("made changes here");
    if (isSirenPurchased && !attachedFrontSiren) CreateSiren();
    applyWheelModel();
    paintBody();
    storeModifications();
}

// Interpolates from the stock figure instead of the current one, so calling it again does not add
// the upgrade twice. With stock 200, ceiling 250 and level 2 the speed is 200 + 50 * 0.4 = 220.
void KZ_ModApplier::applyLevels() {
    if (!sceneHas(*this, carController, "a VehicleController")) return;
    carController->maxSpeed = lerp(defMaxSpeed, maxUpgradeSpeed, levelShare(_speedLevel));
    carController->highSpeedSteerAngle = lerp(defHandling, maxUpgradeHandling, levelShare(_handlingLevel));
    carController->brakeTorque = lerp(defMaxBrake, maxUpgradeBrake, levelShare(_brakeLevel));
}

void KZ_ModApplier::applyWheelModel() {
    const engine::Mesh* model = selectedWheel ? selectedWheel->getComponent<engine::Mesh>() : nullptr;
    if (model && carController) {
        for (const engine::Ref<engine::Object>& wheel : carController->wheelModels) {
            engine::Mesh* mesh = wheel ? wheel->getComponent<engine::Mesh>() : nullptr;
            if (!mesh) continue;
            // Only the look is copied from the template; the wheel objects stay the controller's
            // own.
            mesh->shape = model->shape;
            mesh->size = model->size;
            mesh->color = model->color;
            mesh->emissive = model->emissive;
        }
    }
    engine().preferences().setInt(key("SelectedWheel"), wheelIndex);
}

// A colour the player paid for is shown on the body; a colour without alpha means factory paint.
void KZ_ModApplier::paintBody() {
    if (bodyColor.a <= 0) return;
    if (auto* body = object().getComponent<engine::Mesh>())
        body->color = {bodyColor.r, bodyColor.g, bodyColor.b, std::min(bodyColor.a, 1.0f)};
}

// The colour is written as r, g, b, a, the order in which loadModifications reads it. The wheel
// index and the siren's on/off state are saved by applyWheelModel and ToggleSiren.
void KZ_ModApplier::storeModifications() {
    engine::Preferences& preferences = engine().preferences();
    preferences.setInt(key("SpeedLevel"), _speedLevel);
    preferences.setInt(key("HandlingLevel"), _handlingLevel);
    preferences.setInt(key("BrakeLevel"), _brakeLevel);
    const std::array<float, 4> colour{bodyColor.r, bodyColor.g, bodyColor.b, bodyColor.a};
    preferences.setFloatArray(key("BodyColor"), colour);
    preferences.setInt(key("Siren"), isSirenPurchased ? 1 : 0);
}

void KZ_ModApplier::CreateSiren() {
    const KZ_VelostraProperties* settings = KZ_VelostraProperties::Instance(engine());
    // Two lamps are needed at each end because the loop below indexes lamps 0 and 1 of both lists.
    const bool enoughLights = carController && carController->headLights.size() >= 2 &&
                              carController->brakeLights.size() >= 2;
    if (!enoughLights) {
        engine().log().error(std::string(sirenError));
        return;
    }
    // Leaving here keeps attachedFrontSiren null, so ToggleSiren does nothing and the next
    // UpdateStats tries again.
    if (!settings || !settings->attachableSiren) return;
    engine::Object& chassis = object();
    engine::Object& front = engine().createObject("Front Siren Lights", &chassis);
    engine::Object& rear = engine().createObject("Rear Siren Lights", &chassis);
    front.transform().setLocalPosition({});
    rear.transform().setLocalPosition({});
    attachedFrontSiren = &front;
    attachedRearSiren = &rear;
    const engine::Quat carRotation = chassis.transform().rotation();
    // The rear siren is turned half a circle about the vertical axis, relative to the car.
    const engine::Quat turned = carRotation * engine::Quat::fromEuler({0, 180, 0});
    struct Side {
        engine::Object& group;
        const std::vector<engine::Ref<engine::Light>>& lamps;
        engine::Quat rotation;
    };
    for (const Side& side : {Side{front, carController->headLights, carRotation},
                             Side{rear, carController->brakeLights, turned}}) {
        engine::Object& copy = engine().instantiate(*settings->attachableSiren,
                                                    side.lamps[0]->transform().position(), side.rotation);
        copy.setParent(&chassis);
        std::vector<engine::Light*> sirenLights;
        copy.getComponentsInChildren(sirenLights, true);
        // Moves up to two lights out of the copy into the group that setSirenGroupsActive
        // switches. The list was gathered beforehand, so reparenting does not disturb the loop.
        for (std::size_t i = 0; i < 2 && i < sirenLights.size(); ++i) {
            const engine::Transform& lamp = side.lamps[i]->transform();
            // Pushes each light away from the car's middle: a lamp at local x 0.6 shifts 0.25 to
            // the right, one at -0.6 shifts 0.25 to the left. A lamp at exactly 0 goes right.
            const float outwards = lamp.localPosition().x >= 0 ? sirenSideShift : -sirenSideShift;
            engine::Object& light = sirenLights[i]->object();
            light.setParent(&side.group);
            light.transform().setPosition(lamp.position() + chassis.transform().right() * outwards);
        }
    }
    // A siren that was saved as switched off is still built, so that ToggleSiren has groups to
    // turn on later.
    if (!isSirenAttached) setSirenGroupsActive(false);
}

void KZ_ModApplier::setSirenGroupsActive(bool active) {
    if (attachedFrontSiren) attachedFrontSiren->setActive(active);
    if (attachedRearSiren) attachedRearSiren->setActive(active);
}

void KZ_ModApplier::ToggleSiren() {
    if (!isSirenPurchased || !attachedFrontSiren) return;
    isSirenAttached = !isSirenAttached;
    setSirenGroupsActive(isSirenAttached);
    // Saved here because storeModifications does not write this key.
    engine().preferences().setInt(key("SirenAttached"), isSirenAttached ? 1 : 0);
}

}  // namespace game
