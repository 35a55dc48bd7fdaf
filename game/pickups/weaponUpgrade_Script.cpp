#include "game/pickups/weaponUpgrade_Script.hpp"

namespace game {

const engine::ComponentType weaponUpgrade_Script::Type = engine::ComponentType::of<weaponUpgrade_Script>("weaponUpgrade_Script");

void weaponUpgrade_Script::describeSharedFields(engine::FieldVisitor& visit) {
    visit("isWeaponUpgraded", isWeaponUpgraded);
}

}  // namespace game
