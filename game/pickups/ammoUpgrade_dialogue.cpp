/*
 * Sells an ammunition refill for coins. While the dialogue is open, its shortage notice follows
 * the balance. OK raises the same gotTheAmmo flag as the pick-up, closes the dialogue and takes
 * the price; Cancel closes it without a purchase.
 */
#include "game/pickups/ammoUpgrade_dialogue.hpp"

#include "engine/Engine.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

const engine::ComponentType ammoUpgrade_dialogue::Type = engine::ComponentType::of<ammoUpgrade_dialogue>(
    "ammoUpgrade_dialogue", {
                                engine::Method("okClicked", &ammoUpgrade_dialogue::okClicked),
                                engine::Method("cancelClicked", &ammoUpgrade_dialogue::cancelClicked),
                            });

void ammoUpgrade_dialogue::describeFields(engine::FieldVisitor& v) { v("shortOfCoins", shortOfCoins); }

void ammoUpgrade_dialogue::onEnabled() {
    setShown(shortOfCoins, !affordable());
    report(true);
}

// The balance may change while the dialogue is open, so the notice is set again each frame.
void ammoUpgrade_dialogue::onFrame() { setShown(shortOfCoins, !affordable()); }

void ammoUpgrade_dialogue::okClicked() {
    // Checked again at the press, so the purchase cannot take the balance below zero. Coins equal
    // to the price are enough and leave 0.
    if (!affordable()) return;
    engine().log().debug("ammo dialogue upgrade");
    signals::ammoUpgrade_Script::gotTheAmmo = true;
    object().setActive(false);
    signals::coinSystem::currentNo_ofCoins -= price;
}

void ammoUpgrade_dialogue::cancelClicked() {
    object().setActive(false);
    report(false);
}

bool ammoUpgrade_dialogue::affordable() { return signals::coinSystem::currentNo_ofCoins >= price; }

void ammoUpgrade_dialogue::report(bool isOpen) {
    // Without a host instance the report is dropped and the dialogue works as usual.
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance(engine())) host->ClickOpenUIBtn(uiName, isOpen);
}

}  // namespace game
