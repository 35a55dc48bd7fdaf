/*
 * Registers four traffic component types, the traffic cars' damage among them, with the registry
 * the caller passes in; it keeps no state of its own.
 */
#include "game/traffic/TrafficTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/traffic/KZ_RoadPooling.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "game/traffic/KZ_TrafficPooling.hpp"
#include "game/traffic/trafficCar_healthManager.hpp"

namespace game {

void registerTrafficTypes(engine::ComponentTypes& types) {
    types.add(KZ_RoadPooling::Type);
    types.add(KZ_TrafficCar::Type);
    types.add(KZ_TrafficPooling::Type);
    types.add(trafficCar_healthManager::Type);
}

}  // namespace game
