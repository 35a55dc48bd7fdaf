/*
 * Sells one wheel model and then fits it. The start copies the price and the unlocked flag from
 * the wheel list; each frame combines that flag with the ownership saved for the current applier
 * and updates the price tag. A press fits the wheel if `unlocked` is set, otherwise it tries to
 * buy it.
 */
#include "game/frontend/KZ_ModificationWheel.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/KZ_ModHandler.hpp"
#include "game/settings/KZ_Wheels.hpp"
#include "game/shared/FailSoft.hpp"

namespace game {

const engine::ComponentType KZ_ModificationWheel::Type = engine::ComponentType::of<KZ_ModificationWheel>(
    "KZ_ModificationWheel", {engine::Method("OnClick", &KZ_ModificationWheel::OnClick)});

void KZ_ModificationWheel::describeFields(engine::FieldVisitor& v) {
    v("wheelIndex", wheelIndex);
    v("unlocked", unlocked);
    v("priceLabel", priceLabel);
    v("priceImage", priceImage);
}

void KZ_ModificationWheel::onStart() {
    handler_ = engine().findComponent<KZ_ModHandler>(true);
    // Built once, because ownedKey() needs the text every frame.
    indexText_ = std::to_string(wheelIndex);
    const KZ_Wheels* wheels = KZ_Wheels::Instance(engine());
    // With no wheel list or an index outside it, the price stays 0 and the wheel counts as not
    // unlocked by the list.
    if (wheels && wheelIndex >= 0 && wheelIndex < static_cast<int>(wheels->wheels.size())) {
        price_ = wheels->wheels[wheelIndex].price;
        listedUnlocked_ = wheels->wheels[wheelIndex].unlocked;
    }
    unlocked = listedUnlocked_;
}

const std::string& KZ_ModificationWheel::ownedKey() {
    return ownedKey_.of(handler_ ? handler_->currentApplier : engine::Ref<KZ_ModApplier>(), indexText_);
}

void KZ_ModificationWheel::onFrame() {
    if (ownedKey().empty()) return;
    // A wheel the list gives as unlocked stays so for every applier, with or without a saved
    // purchase.
    unlocked = ownedKey_.ownedOnSight(engine().preferences(), price_, unlocked) || listedUnlocked_;
    priceTag_.show(priceLabel, priceImage, !unlocked, price_, PriceTag::unlockedWord);
}

void KZ_ModificationWheel::OnClick() {
    if (!sceneHas(*this, handler_, "a KZ_ModHandler")) return;
    if (unlocked) {
        handler_->ChangeWheels(wheelIndex);
        return;
    }
    buyIfAffordable(*handler_, engine().preferences(), ownedKey(), price_);
}

}  // namespace game
