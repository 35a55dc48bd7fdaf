#include "game/player/carConfigs.hpp"

namespace game {

const engine::ComponentType carConfigs::Type = engine::ComponentType::of<carConfigs>("carConfigs");

void carConfigs::describeSharedFields(engine::FieldVisitor& visit) {
    visit("ammoEnded", ammoEnded);
    visit("isPickup_effect", isPickup_effect);
    visit("isTurboHit", isTurboHit);
    visit("current_velocity", current_velocity);
    visit("isManu", isManu);
}

}  // namespace game
