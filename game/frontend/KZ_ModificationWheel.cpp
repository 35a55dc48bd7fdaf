#include "game/frontend/KZ_ModificationWheel.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/KZ_ModHandler.hpp"
#include "game/settings/KZ_Wheels.hpp"

namespace game {

namespace {

const KZ_Wheels::Wheel* listEntry(engine::Engine& engine, int index) {
    const KZ_Wheels* wheels = KZ_Wheels::Instance(engine);
    if (!wheels || index < 0 || index >= static_cast<int>(wheels->wheels.size())) return nullptr;
    return &wheels->wheels[index];
}

}  // namespace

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
    indexText_ = std::to_string(wheelIndex);
    unlocked = listedUnlocked();
}

int KZ_ModificationWheel::price() const {
    const KZ_Wheels::Wheel* entry = listEntry(engine(), wheelIndex);
    return entry ? entry->price : 0;
}

bool KZ_ModificationWheel::listedUnlocked() const {
    const KZ_Wheels::Wheel* entry = listEntry(engine(), wheelIndex);
    return entry && entry->unlocked;
}

const std::string& KZ_ModificationWheel::ownedKey() {
    return ownedKey_.of(handler_ ? handler_->currentApplier : engine::Ref<KZ_ModApplier>(), indexText_);
}

void KZ_ModificationWheel::onFrame() {
    const std::string& key = ownedKey();
    if (key.empty()) return;
    unlocked = ownedOnSight(engine().preferences(), key, price(), unlocked) || listedUnlocked();
    priceTag_.show(priceLabel, priceImage, !unlocked, price(), "UNLOCKED");
}

void KZ_ModificationWheel::OnClick() {
    if (!handler_) return;
    if (unlocked) {
        handler_->ChangeWheels(wheelIndex);
        return;
    }
    buyIfAffordable(*handler_, engine().preferences(), ownedKey(), price());
}

}  // namespace game
