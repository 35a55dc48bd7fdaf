/*
 * Runs a shop button that sells one body colour and then paints with it. Each frame it builds the
 * ownership key from the handler's current applier and the colour's name, refreshes `unlocked`
 * from the preferences and updates the price tag. A press relies on that flag: when set it
 * recolours through the handler, otherwise it tries to buy under the same key.
 */
#include "game/frontend/KZ_ModificationColor.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/KZ_ModHandler.hpp"
#include "game/shared/FailSoft.hpp"

namespace game {

const engine::ComponentType KZ_ModificationColor::Type = engine::ComponentType::of<KZ_ModificationColor>(
    "KZ_ModificationColor", {engine::Method("OnClick", &KZ_ModificationColor::OnClick)});

void KZ_ModificationColor::describeFields(engine::FieldVisitor& v) {
    v("_pickedColor", _pickedColor);
    v("colorPrice", colorPrice);
    v("unlocked", unlocked);
    v("priceLabel", priceLabel);
    v("priceImage", priceImage);
}

engine::Color KZ_ModificationColor::colorOf(PickedColor picked) {
    // The order must match PickedColor, whose value is the index: Green is 2 and picks {0, 1, 0,
    // 1}.
    static constexpr std::array<engine::Color, 10> values{{
        {1, 0.5f, 0, 1.5f},
        {1, 0, 0, 1},
        {0, 1, 0, 1},
        {0, 0, 1, 1},
        {1, 0.92156863f, 0.015686275f, 1},
        {0, 0, 0, 1},
        {1, 1, 1, 1},
        {0, 1, 1, 1},
        {1, 0, 1, 1},
        {1, 0, 0.5f, 1},
    }};
    return values[static_cast<std::size_t>(picked)];
}

void KZ_ModificationColor::onStart() { handler_ = engine().findComponent<KZ_ModHandler>(true); }

const std::string& KZ_ModificationColor::ownedKey() {
    return ownedKey_.of(handler_ ? handler_->currentApplier : engine::Ref<KZ_ModApplier>(), pickedColorNames[static_cast<std::size_t>(_pickedColor)]);
}

void KZ_ModificationColor::onFrame() {
    // While the key is empty, the flag and the price tag keep their last state.
    if (ownedKey().empty()) return;
    unlocked = ownedKey_.ownedOnSight(engine().preferences(), colorPrice, unlocked);
    priceTag_.show(priceLabel, priceImage, !unlocked, colorPrice, PriceTag::unlockedWord);
}

void KZ_ModificationColor::OnClick() {
    if (!sceneHas(*this, handler_, "a KZ_ModHandler")) return;
    if (unlocked) {
        handler_->ChangeChassisColor(colorOf(_pickedColor));
        return;
    }
    // `unlocked` is not set here; a later onFrame finds the purchase, so the buying press does not
    // paint.
    buyIfAffordable(*handler_, engine().preferences(), ownedKey(), colorPrice);
}

}  // namespace game
