#include "game/pickups/mesileUpgrade_Script.hpp"
#include "game/signals/PickupSignals.hpp"


namespace game {

const engine::ComponentType mesileUpgrade_Script::Type = engine::ComponentType::of<mesileUpgrade_Script>(
    "mesileUpgrade_Script", {engine::Method("hideEffect", &mesileUpgrade_Script::hideEffect)});

void mesileUpgrade_Script::onEnabled() {
    item.placed();
    // Also as the spawner makes it: a flag the last match left raised pays nothing in this one.
    ismesile = false;
}

void mesileUpgrade_Script::onTriggerEnter(engine::Collider& other) {
    if (!item.collect(*this, other)) return;
    ismesile = true;
    ++signals::upgradeSpawner::noOfMesile_used;
}

void mesileUpgrade_Script::hideEffect() {
    item.park(*this);
    ismesile = false;
}

}  // namespace game
