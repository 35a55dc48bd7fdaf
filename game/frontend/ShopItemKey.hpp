#pragma once

#include <string>
#include <string_view>

#include "engine/Ref.hpp"

namespace engine {
class Preferences;
}

namespace game {

class KZ_ModApplier;
class KZ_ModHandler;

/// The preference key that marks a shop item as owned by the car on show ("PlayerCar1(Clone)OwnedWheel2"),
/// built again only when the car on show changes.
class ShopItemKey {
public:
    explicit ShopItemKey(std::string_view kind) : kind_(kind) {}

    /// The key of item `item` for `applier`'s car; empty without a car.
    const std::string& of(const engine::Ref<KZ_ModApplier>& applier, std::string_view item);

private:
    std::string_view kind_;
    engine::Ref<KZ_ModApplier> keyedFor_;
    std::string key_;
};

/// Whether the item of `key` is owned; a free one (a price of 0 or less) becomes owned when first seen.
bool ownedOnSight(engine::Preferences& preferences, const std::string& key, int price, bool unlocked);
/// Buys the item of `key` through the shop when the saved currency covers its price.
void buyIfAffordable(KZ_ModHandler& shop, engine::Preferences& preferences, const std::string& key, int price);

}  // namespace game
