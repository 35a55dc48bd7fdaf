#include "game/frontend/scrip_disabler.hpp"

#include "engine/Engine.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

const engine::ComponentType scrip_disabler::Type = engine::ComponentType::of<scrip_disabler>("scrip_disabler");

void scrip_disabler::describeFields(engine::FieldVisitor& v) {
    v("garage_tyres", garage_tyres);
    v("gamePlay_tyres", gamePlay_tyres);
}

void scrip_disabler::onStart() {
    setShown(garage_tyres, isGarage);
    setShown(gamePlay_tyres, !isGarage);
    // The combat component is the player team's; found by name so the garage does not depend on it.
    const engine::ComponentType* combat = engine().componentTypes().find("carConfigs");
    if (engine::Component* carCombat = combat ? object().getComponent(*combat) : nullptr)
        carCombat->setEnabled(!isGarage);
}

}  // namespace game
