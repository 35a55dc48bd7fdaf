#include "game/weapons/bulletManager.hpp"

namespace game {

const engine::ComponentType bulletManager::Type = engine::ComponentType::of<bulletManager>("bulletManager");

void bulletManager::describeSharedFields(engine::FieldVisitor& visit) {
    visit("fireInterval", fireInterval);
    visit("damageValue", damageValue);
    visit("ammoLeftValue", ammoLeftValue);
    visit("activateExplosion", activateExplosion);
    visit("currentExplosionPosition", currentExplosionPosition);
}

}  // namespace game
