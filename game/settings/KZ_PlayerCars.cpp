/*
 * Loads the car list from its fixed resource path, describes its fields to the engine's visitors
 * and looks up entries by index.
 */
#include "game/settings/KZ_PlayerCars.hpp"

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"

namespace game {

void KZ_PlayerCars::Car::describeFields(engine::FieldVisitor& v) {
    v("playerCar", playerCar);
    v("maxSpeed", maxSpeed, engine::Quantity::speed);
    v("maxHandling", maxHandling);
    v("maxBraking", maxBraking);
    v("unlocked", unlocked);
    v("price", price);
}

KZ_PlayerCars* KZ_PlayerCars::Instance(engine::Engine& engine) {
    return engine.resources().load<KZ_PlayerCars>(resourcePath);
}

void KZ_PlayerCars::describeFields(engine::FieldVisitor& v) {
    v("bombedVehicleForBombMode", bombedVehicleForBombMode);
    v("cars", cars);
}

const KZ_PlayerCars::Car* KZ_PlayerCars::car(int index) const {
    // The sign is tested first because the cast to size_t would turn -1 into a huge index; with
    // three cars, -1 and 3 both give null.
    if (index < 0 || index >= static_cast<int>(cars.size())) return nullptr;
    // Points into the vector's own storage, so it dangles once `cars` reallocates.
    return &cars[static_cast<std::size_t>(index)];
}

}  // namespace game
