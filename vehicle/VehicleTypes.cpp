/*
 * Adds the type records of the controller, gas pedal, steering button and dashboard to the
 * registry that the caller passes in.
 */
#include "vehicle/VehicleTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "vehicle/GasPedal.hpp"
#include "vehicle/SteerButton.hpp"
#include "vehicle/VehicleController.hpp"
#include "vehicle/VehicleDashboard.hpp"

namespace vehicle {

void registerTypes(engine::ComponentTypes& types) {
    types.add(VehicleController::Type);
    types.add(GasPedal::Type);
    types.add(SteerButton::Type);
    types.add(VehicleDashboard::Type);
}

}  // namespace vehicle
