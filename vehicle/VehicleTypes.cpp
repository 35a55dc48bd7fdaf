/*
 * Defines the static type descriptors of four vehicle components and adds them to a registry
 * handed in by the caller. Each descriptor pairs a type name with the methods that can be reached
 * by name. The descriptors are built during static initialisation, so registration belongs after
 * that, not in another file's static initialiser.
 */
#include "vehicle/VehicleTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "vehicle/GasPedal.hpp"
#include "vehicle/SteerButton.hpp"
#include "vehicle/VehicleController.hpp"
#include "vehicle/VehicleDashboard.hpp"

namespace vehicle {

using engine::Method;

// The strings are independent of the member pointers: renaming a C++ method leaves its registered
// name as it was, and text that refers to the old name keeps matching.
const engine::ComponentType VehicleController::Type = engine::ComponentType::of<VehicleController>(
    "VehicleController",
    {Method("onPlayerSpawned", &VehicleController::onPlayerSpawned),
     Method("onPlayerDisabled", &VehicleController::onPlayerDisabled),
     Method("onPlayerEnabled", &VehicleController::onPlayerEnabled),
     Method("onPlayerCrashed", &VehicleController::onPlayerCrashed),
     Method("setCanControl", &VehicleController::setCanControl),
     Method("setEngineRunning", &VehicleController::setEngineRunning),
     Method("setLowBeamHeadlights", &VehicleController::setLowBeamHeadlights),
     Method("setHighBeamHeadlights", &VehicleController::setHighBeamHeadlights)});
const engine::ComponentType GasPedal::Type = engine::ComponentType::of<GasPedal>(
    "GasPedal", {Method("press", &GasPedal::press), Method("release", &GasPedal::release)});
const engine::ComponentType SteerButton::Type = engine::ComponentType::of<SteerButton>(
    "SteerButton", {Method("press", &SteerButton::press), Method("release", &SteerButton::release)});
// Shares the event name onPlayerSpawned with the controller; here it only drops the followed car.
const engine::ComponentType VehicleDashboard::Type = engine::ComponentType::of<VehicleDashboard>(
    "VehicleDashboard", {Method("onPlayerSpawned", &VehicleDashboard::onPlayerSpawned)});

void registerTypes(engine::ComponentTypes& types) {
    types.add(VehicleController::Type);
    types.add(GasPedal::Type);
    types.add(SteerButton::Type);
    types.add(VehicleDashboard::Type);
}

}  // namespace vehicle
