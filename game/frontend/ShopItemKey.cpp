#include "game/frontend/ShopItemKey.hpp"

#include "engine/Preferences.hpp"
#include "game/frontend/KZ_ModApplier.hpp"
#include "game/frontend/KZ_ModHandler.hpp"
#include "game/shared/SavedCurrency.hpp"

namespace game {

const std::string& ShopItemKey::of(const engine::Ref<KZ_ModApplier>& applier, std::string_view item) {
    // A car that is gone reads as none: its key is not kept for the next car, nor for no car.
    const bool stale = !(applier == keyedFor_) || (!applier && !key_.empty());
    if (stale) {
        keyedFor_ = applier;
        key_ = applier ? applier->key(std::string(kind_) + std::string(item)) : std::string();
    }
    return key_;
}

bool ownedOnSight(engine::Preferences& preferences, const std::string& key, int price, bool unlocked) {
    if (price <= 0 && !unlocked) preferences.setInt(key, 1);
    return preferences.hasKey(key);
}

void buyIfAffordable(KZ_ModHandler& shop, engine::Preferences& preferences, const std::string& key, int price) {
    if (!key.empty() && SavedCurrency(preferences).amount() >= price) shop.BuyProperty(price, key);
}

}  // namespace game
