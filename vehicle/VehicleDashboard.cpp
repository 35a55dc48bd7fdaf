/*
 * Polls the followed car each frame and shows its speed as a rounded number and a needle angle.
 * Without a car it adopts the newest one, and shows 0 while there is none; the spawn event clears
 * the choice, so the next frame picks again.
 */
#include "vehicle/VehicleDashboard.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace vehicle {

const engine::ComponentType VehicleDashboard::Type = engine::ComponentType::of<VehicleDashboard>(
    "VehicleDashboard", {engine::Method("onPlayerSpawned", &VehicleDashboard::onPlayerSpawned)});

void VehicleDashboard::describeFields(engine::FieldVisitor& v) {
    v("vehicle", vehicle);
    v("speedText", speedText);
    v("needle", needle);
    v("needleAtRest", needleAtRest);
    v("needleAtTop", needleAtTop);
    v("needleTopSpeed", needleTopSpeed, engine::Quantity::speed);
}

VehicleController* VehicleDashboard::newestVehicle() const {
    physics::RigidBody* body = VehicleController::lastCreatedBody.get();
    // lastCreatedBody is shared by all engines, so a car from another one is turned down.
    if (!body || &body->engine() != &engine()) return nullptr;
    return body->object().getComponent<VehicleController>();
}

void VehicleDashboard::onFrame() {
    if (!vehicle) vehicle = newestVehicle();
    const float kmh = vehicle ? vehicle->speedKmh() : 0.0f;
    const int whole = static_cast<int>(std::lround(kmh));
    // shown_ starts at -1, so the first frame writes even a 0.
    if (whole != shown_) {
        shown_ = whole;
        // A few digits stay within the string's own buffer: no allocation per change.
        if (speedText) speedText->text = std::to_string(whole);
    }
    if (needle) {
        // At 130 of 260 km/h the share is 0.5, which puts the needle at 120 - 240 * 0.5 = 0
        // degrees.
        const float share = std::clamp(kmh / std::max(needleTopSpeed, 1.0f), 0.0f, 1.0f);
        needle->transform().setLocalEulerAngles({0, 0, needleAtRest + (needleAtTop - needleAtRest) * share});
    }
}

}  // namespace vehicle
