#include "game/pickups/shieldUpgrade_Script.hpp"

namespace game {

const engine::ComponentType shieldUpgrade_Script::Type = engine::ComponentType::of<shieldUpgrade_Script>("shieldUpgrade_Script");

void shieldUpgrade_Script::describeSharedFields(engine::FieldVisitor& visit) {
    visit("useShield", useShield);
}

}  // namespace game
