#include "game/pickups/nitrousUpgrade_Script.hpp"

namespace game {

const engine::ComponentType nitrousUpgrade_Script::Type = engine::ComponentType::of<nitrousUpgrade_Script>("nitrousUpgrade_Script");

void nitrousUpgrade_Script::describeSharedFields(engine::FieldVisitor& visit) {
    visit("nitrousHit", nitrousHit);
}

}  // namespace game
