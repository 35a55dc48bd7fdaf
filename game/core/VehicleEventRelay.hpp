#pragma once

#include "engine/Component.hpp"

namespace vehicle {
class VehicleController;
class VehicleDashboard;
}

namespace game {

/// The vehicle package knows nothing of the game: this hands the gameplay handler's events to the
/// vehicle controller or dashboard display on its own object, subscribed while it is enabled.
class VehicleEventRelay : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    void onEnabled() override;
    void onDisabled() override;

private:
    void playerSpawned();

    engine::Ref<vehicle::VehicleController> controller_;
    engine::Ref<vehicle::VehicleDashboard> dashboard_;
};

}  // namespace game
