#include "game/traffic/trafficCar_healthManager.hpp"

namespace game {

const engine::ComponentType trafficCar_healthManager::Type = engine::ComponentType::of<trafficCar_healthManager>("trafficCar_healthManager");

void trafficCar_healthManager::describeSharedFields(engine::FieldVisitor& visit) {
    visit("traffic_veh_destroyed", traffic_veh_destroyed);
}

}  // namespace game
