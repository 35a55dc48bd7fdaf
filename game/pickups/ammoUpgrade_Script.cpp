#include "game/pickups/ammoUpgrade_Script.hpp"

namespace game {

const engine::ComponentType ammoUpgrade_Script::Type = engine::ComponentType::of<ammoUpgrade_Script>("ammoUpgrade_Script");

void ammoUpgrade_Script::describeSharedFields(engine::FieldVisitor& visit) {
    visit("gotTheAmmo", gotTheAmmo);
}

}  // namespace game
