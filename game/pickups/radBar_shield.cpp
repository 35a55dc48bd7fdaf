#include "game/pickups/radBar_shield.hpp"

namespace game {

const engine::ComponentType radBar_shield::Type = engine::ComponentType::of<radBar_shield>("radBar_shield");

void radBar_shield::describeSharedFields(engine::FieldVisitor& visit) {
    visit("shield_barTime", shield_barTime);
}

}  // namespace game
