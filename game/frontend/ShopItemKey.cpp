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
        ownedRead_ = false;
        keyedFor_ = applier;
        key_ = applier ? applier->key(std::string(kind_) + std::string(item)) : std::string();
    }
    return key_;
}

bool ShopItemKey::ownedOnSight(engine::Preferences& preferences, int price, bool unlocked) {
    if (key_.empty()) return false;
    // Only a free item shown as locked looks the key up again before the store changes.
    if (price <= 0 && !unlocked && !preferences.hasKey(key_)) preferences.setInt(key_, 1);
    if (ownedRead_ && readAt_ == preferences.revision()) return owned_;
    owned_ = preferences.hasKey(key_);
    readAt_ = preferences.revision();
    ownedRead_ = true;
    return owned_;
}

void buyIfAffordable(KZ_ModHandler& shop, engine::Preferences& preferences, const std::string& key, int price) {
    if (!key.empty() && SavedCurrency(preferences).amount() >= price) shop.BuyProperty(price, key);
}

}  // namespace game
