/*
 * Sells stat levels or a siren from a shop button. The applier tells what is already fitted,
 * through level(), while the handler carries out the upgrades. Each frame turns the level into
 * `fullyUpgraded` and the price tag; a press checks that flag and the saved currency, asks the
 * handler for the upgrade and then takes the price.
 */
#include "game/frontend/KZ_ModificationUpgrade.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/KZ_ModApplier.hpp"
#include "game/frontend/KZ_ModHandler.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/shared/SavedCurrency.hpp"

namespace game {

const engine::ComponentType KZ_ModificationUpgrade::Type = engine::ComponentType::of<KZ_ModificationUpgrade>(
    "KZ_ModificationUpgrade", {engine::Method("OnClick", &KZ_ModificationUpgrade::OnClick)});

void KZ_ModificationUpgrade::describeFields(engine::FieldVisitor& v) {
    v("upgradeClass", upgradeClass);
    v("upgradePrice", upgradePrice);
    v("fullyUpgraded", fullyUpgraded);
    v("applier", applier);
    v("priceLabel", priceLabel);
    v("priceImage", priceImage);
}

void KZ_ModificationUpgrade::onStart() {
    handler_ = engine().findComponent<KZ_ModHandler>(true);
    // A car enabled before this button joined the scene could not hand itself over: take the car on
    // show, the first active applier.
    if (!applier) applier = engine().findComponent<KZ_ModApplier>();
}

// Without an applier the level is 0, so the button shows its price, but OnClick refuses the sale.
int KZ_ModificationUpgrade::level() const {
    if (!applier) return 0;
    switch (upgradeClass) {
        case UpgradeClass::Speed: return applier->speedLevel();
        case UpgradeClass::Handling: return applier->handlingLevel();
        case UpgradeClass::Brake: return applier->brakeLevel();
        case UpgradeClass::Siren: return applier->isSirenPurchased ? 1 : 0;
    }
    return 0;
}

void KZ_ModificationUpgrade::onFrame() {
    // A siren is complete at 1, a stat at KZ_ModApplier::maxLevel.
    fullyUpgraded = upgradeClass == UpgradeClass::Siren ? level() >= 1 : level() >= KZ_ModApplier::maxLevel;
    priceTag_.show(priceLabel, priceImage, !fullyUpgraded, upgradePrice, PriceTag::upgradedWord);
}

void KZ_ModificationUpgrade::OnClick() {
    if (!sceneHas(*this, handler_, "a KZ_ModHandler")) return;
    // A bought siren's button switches it on and off.
    if (fullyUpgraded && upgradeClass == UpgradeClass::Siren) handler_->UpgradeSiren();
    // charge() later writes this amount less the price, so it overwrites any change made to the
    // saved currency in between: 500 read here at a price of 200 leaves 300.
    const int currency = SavedCurrency(engine().preferences()).amount();
    // An amount equal to the price is enough. A bought siren also stops here, so switching it
    // costs nothing.
    if (currency < upgradePrice || fullyUpgraded || !applier) return;
    switch (upgradeClass) {
        case UpgradeClass::Speed:
        case UpgradeClass::Handling:
        case UpgradeClass::Brake:
            // `fullyUpgraded` dates from the last onFrame; reading the level again stops a second
            // press before the next frame from buying past the maximum.
            if (level() >= KZ_ModApplier::maxLevel) return;
            if (upgradeClass == UpgradeClass::Speed) handler_->UpgradeSpeed();
            if (upgradeClass == UpgradeClass::Handling) handler_->UpgradeHandling();
            if (upgradeClass == UpgradeClass::Brake) handler_->UpgradeBrake();
            charge(currency);
            return;
        case UpgradeClass::Siren:
            // Asked of the applier again for the same reason as the stat level above.
            if (applier->isSirenPurchased) return;
            handler_->UpgradeSiren();
            charge(currency);
            return;
    }
}

void KZ_ModificationUpgrade::charge(int currency) {
    SavedCurrency(engine().preferences()).set(currency - upgradePrice);
}

}  // namespace game
