/*
 * Raises useShield and shows the shield bar once the item reports a collection; the bar is looked
 * up by its scene path at creation.
 */
#include "game/pickups/shieldUpgrade_Script.hpp"

#include "engine/Engine.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

const engine::ComponentType shieldUpgrade_Script::Type = engine::ComponentType::of<shieldUpgrade_Script>(
    "shieldUpgrade_Script", {engine::Method("hideEffect", &shieldUpgrade_Script::hideEffect)});

void shieldUpgrade_Script::describeFields(engine::FieldVisitor& v) {
    item.describeFields(v);
    v("barShield", barShield);
}

void shieldUpgrade_Script::onCreated() { barShield = engine().findPath(barPath); }

void shieldUpgrade_Script::onTriggerEnter(engine::Collider& other) {
    if (!item.collect(*this, other)) return;
    signals::pickupAnnouncer::condition = true;
    // pickupAnnouncer shows the shield notice only while this flag and condition are both up,
    // hence the two are raised together.
    useShield = true;
    show(barShield);
}

void shieldUpgrade_Script::hideEffect() { item.park(*this); }

}  // namespace game
