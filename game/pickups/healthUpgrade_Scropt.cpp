/*
 * Raises the inherited isHealthUpgraded flag only when the item reports a collection, and
 * registers hideEffect so that it can be called by name.
 */
#include "game/pickups/healthUpgrade_Scropt.hpp"

namespace game {

const engine::ComponentType healthUpgrade_Scropt::Type = engine::ComponentType::of<healthUpgrade_Scropt>(
    "healthUpgrade_Scropt", {engine::Method("hideEffect", &healthUpgrade_Scropt::hideEffect)});

void healthUpgrade_Scropt::onTriggerEnter(engine::Collider& other) {
    if (item.collect(*this, other)) isHealthUpgraded = true;
}

void healthUpgrade_Scropt::hideEffect() { item.park(*this); }

}  // namespace game
