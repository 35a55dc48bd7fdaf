#include "game/enemies/turboDestroyTrigger.hpp"

namespace game {

const engine::ComponentType turboDestroyTrigger::Type = engine::ComponentType::of<turboDestroyTrigger>("turboDestroyTrigger");

void turboDestroyTrigger::describeSharedFields(engine::FieldVisitor& visit) {
    visit("trafficCarDestroyed", trafficCarDestroyed);
}

}  // namespace game
