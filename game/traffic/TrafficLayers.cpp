/*
 * Walks every layer index and writes the sensing volume's collision flag for each one, so pairs
 * other than traffic car and player are switched off explicitly, whatever they were before.
 */
#include "game/traffic/TrafficLayers.hpp"

#include "engine/Layers.hpp"
#include "physics/PhysicsWorld.hpp"

namespace game {

void setUpTrafficLayers(physics::PhysicsWorld& world) {
    const int volume = engine::Layers::byName("TrafficCarVolume");
    const int seen[] = {engine::Layers::byName("TrafficCar"), engine::Layers::byName("Player")};
    for (int layer = 0; layer < engine::Layers::count; ++layer) {
        const bool sought = layer == seen[0] || layer == seen[1];
        world.setLayersCollide(volume, layer, sought);
    }
}

}  // namespace game
