#include "game/pickups/radBar_turbo.hpp"

namespace game {

const engine::ComponentType radBar_turbo::Type = engine::ComponentType::of<radBar_turbo>("radBar_turbo");

void radBar_turbo::describeSharedFields(engine::FieldVisitor& visit) {
    visit("turbo_barTime", turbo_barTime);
}

}  // namespace game
