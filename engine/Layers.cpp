/*
 * Translates layer numbers and names through one fixed table, in which a name's position is its
 * layer number.
 */
#include "engine/Layers.hpp"

namespace engine {

namespace {
constexpr std::array<std::string_view, Layers::count> names = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Player", "Enemy", "TrafficCar", "TrafficCarVolume", "Road", "Pickup", "Bullet", "EnemyBullet",
    "Ramp", "Effects", "Garage", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
};
}  // namespace

int Layers::byName(std::string_view name) {
    // Unnamed slots hold "", so an empty name would otherwise come back as layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < count; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string_view Layers::name(int layer) { return layer >= 0 && layer < count ? names[layer] : std::string_view(); }

}  // namespace engine
