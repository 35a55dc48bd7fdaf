/*
 * Looks up the controller and the dashboard on its own object each time it is enabled, then
 * subscribes to the gameplay handler's static events under itself as key, which is how onDisabled
 * removes them. The spawn event reaches both targets, the other three only a controller.
 */
#include "game/core/VehicleEventRelay.hpp"

#include "engine/Object.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "vehicle/VehicleController.hpp"
#include "vehicle/VehicleDashboard.hpp"

namespace game {

const engine::ComponentType VehicleEventRelay::Type =
    engine::ComponentType::of<VehicleEventRelay>("VehicleEventRelay");

void VehicleEventRelay::onEnabled() {
    controller_ = object().getComponent<vehicle::VehicleController>();
    dashboard_ = object().getComponent<vehicle::VehicleDashboard>();
    KZ_GamePlayHandler::OnPlayerSpawned.add(*this, [this](engine::Object&) { playerSpawned(); });
    // Keeps the three callbacks below, which use controller_ unchecked, from being registered
    // without one; a dashboard needs only the spawn event.
    if (!controller_) return;
    KZ_GamePlayHandler::OnPlayerDisabled.add(*this, [this] { controller_->onPlayerDisabled(); });
    KZ_GamePlayHandler::OnPlayerEnabled.add(*this, [this] { controller_->onPlayerEnabled(); });
    KZ_GamePlayHandler::OnPlayerCrashed.add(*this, [this] { controller_->onPlayerCrashed(); });
}

void VehicleEventRelay::onDisabled() {
    KZ_GamePlayHandler::OnPlayerSpawned.remove(*this);
    KZ_GamePlayHandler::OnPlayerDisabled.remove(*this);
    KZ_GamePlayHandler::OnPlayerEnabled.remove(*this);
    KZ_GamePlayHandler::OnPlayerCrashed.remove(*this);
}

void VehicleEventRelay::playerSpawned() {
    if (controller_) controller_->onPlayerSpawned();
    if (dashboard_) dashboard_->onPlayerSpawned();
}

}  // namespace game
