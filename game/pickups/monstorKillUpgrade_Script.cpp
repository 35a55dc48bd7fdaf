#include "game/pickups/monstorKillUpgrade_Script.hpp"

namespace game {

const engine::ComponentType monstorKillUpgrade_Script::Type = engine::ComponentType::of<monstorKillUpgrade_Script>("monstorKillUpgrade_Script");

void monstorKillUpgrade_Script::describeSharedFields(engine::FieldVisitor& visit) {
    visit("isMonstorkill", isMonstorkill);
}

}  // namespace game
