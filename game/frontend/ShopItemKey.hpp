#pragma once

#include <cstdint>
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
/// built again only when the car on show changes, and whether it is owned, read again only when the
/// key or the preferences change.
class ShopItemKey {
public:
    explicit ShopItemKey(std::string_view kind) : kind_(kind) {}

    /// The key of item `item` for `applier`'s car; empty without a car.
    const std::string& of(const engine::Ref<KZ_ModApplier>& applier, std::string_view item);
    /// Whether the item of the last key is owned; a free one (a price of 0 or less) not yet `unlocked`
    /// becomes owned when first seen. False without a key.
    bool ownedOnSight(engine::Preferences& preferences, int price, bool unlocked);

private:
    std::string_view kind_;
    engine::Ref<KZ_ModApplier> keyedFor_;
    std::string key_;
    bool ownedRead_ = false;
    bool owned_ = false;
    std::uint64_t readAt_ = 0;  // the preferences' revision when `owned_` was read
};
/// Buys the item of `key` through the shop when the saved currency covers its price.
void buyIfAffordable(KZ_ModHandler& shop, engine::Preferences& preferences, const std::string& key, int price);

}  // namespace game
