#include "game/frontend/scrip_disabler.hpp"

namespace game {

const engine::ComponentType scrip_disabler::Type = engine::ComponentType::of<scrip_disabler>("scrip_disabler");

void scrip_disabler::describeSharedFields(engine::FieldVisitor& visit) {
    visit("isGarage", isGarage);
}

}  // namespace game
