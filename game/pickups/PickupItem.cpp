/*
 * Runs one pick-up's cycle for the component that holds it: placed arms it, collect accepts the
 * first touch by the player and schedules the hide, and park switches the object off.
 */
#include "game/pickups/PickupItem.hpp"

#include "engine/Collider.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace game {

namespace {
constexpr std::string_view playerTag = "Player";
}

void PickupItem::describeFields(engine::FieldVisitor& v) { v("colliderModel", colliderModel); }

void PickupItem::placed() {
    show(colliderModel);
    collected_ = false;
}

bool PickupItem::collect(engine::Component& pickup, const engine::Collider& other) {
    if (collected_ || !touchedBy(other, playerTag)) return false;
    collected_ = true;
    signals::carConfigs::isPickup_effect = true;
    hide(colliderModel);
    // The owner must register a method of this name and call park from it, as ammoUpgrade_Script
    // does.
    pickup.callLater("hideEffect", hideDelay);
    return true;
}

// collected_ stays as it is here; only placed makes the pick-up collectable again.
void PickupItem::park(engine::Component& pickup) const {
    show(colliderModel);
    pickup.object().setActive(false);
}

}  // namespace game
