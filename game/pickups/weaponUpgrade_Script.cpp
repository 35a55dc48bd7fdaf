/*
 * Raises isWeaponUpgraded on a collection, which pickupAnnouncer lowers after its notice;
 * hideEffect switches the object off directly instead of going through item.park.
 */
#include "game/pickups/weaponUpgrade_Script.hpp"

#include "engine/Object.hpp"

namespace game {

const engine::ComponentType weaponUpgrade_Script::Type = engine::ComponentType::of<weaponUpgrade_Script>(
    "weaponUpgrade_Script", {engine::Method("hideEffect", &weaponUpgrade_Script::hideEffect)});

void weaponUpgrade_Script::onTriggerEnter(engine::Collider& other) {
    if (item.collect(*this, other)) isWeaponUpgraded = true;
}

void weaponUpgrade_Script::hideEffect() { object().setActive(false); }

}  // namespace game
