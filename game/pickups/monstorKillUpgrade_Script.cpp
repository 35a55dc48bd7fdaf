#include "game/pickups/monstorKillUpgrade_Script.hpp"
#include "game/signals/PickupSignals.hpp"


namespace game {

const engine::ComponentType monstorKillUpgrade_Script::Type = engine::ComponentType::of<monstorKillUpgrade_Script>(
    "monstorKillUpgrade_Script", {engine::Method("hideEffect", &monstorKillUpgrade_Script::hideEffect)});

void monstorKillUpgrade_Script::onEnabled() {
    item.placed();
    // Also as the spawner makes it: a flag the last match left raised pays nothing in this one.
    isMonstorkill = false;
}

void monstorKillUpgrade_Script::onTriggerEnter(engine::Collider& other) {
    if (!item.collect(*this, other)) return;
    isMonstorkill = true;
    ++signals::upgradeSpawner::noOfmkill_used;
}

void monstorKillUpgrade_Script::hideEffect() {
    item.park(*this);
    isMonstorkill = false;
}

}  // namespace game
