/*
 * Raises gotTheAmmo when PickupItem accepts a touch, so at most once per placement, and leaves the
 * model and the timing to the item.
 */
#include "game/pickups/ammoUpgrade_Script.hpp"

namespace game {

// Registered under the exact name that PickupItem::collect schedules.
const engine::ComponentType ammoUpgrade_Script::Type = engine::ComponentType::of<ammoUpgrade_Script>(
    "ammoUpgrade_Script", {engine::Method("hideEffect", &ammoUpgrade_Script::hideEffect)});

void ammoUpgrade_Script::onTriggerEnter(engine::Collider& other) {
    if (item.collect(*this, other)) gotTheAmmo = true;
}

void ammoUpgrade_Script::hideEffect() { item.park(*this); }

}  // namespace game
