#pragma once

#include <string>
#include <string_view>

namespace game {

class KZ_ModApplier;

/// The preference key that marks a shop item as owned by the car on show ("PlayerCar1(Clone)OwnedWheel2"),
/// built again only when the car on show changes.
class ShopItemKey {
public:
    ShopItemKey(std::string_view kind) : kind_(kind) {}

    /// The key of item `item` for `applier`'s car; empty without a car.
    const std::string& of(const KZ_ModApplier* applier, std::string_view item);

private:
    std::string_view kind_;
    const KZ_ModApplier* keyedFor_ = nullptr;
    std::string key_;
};

}  // namespace game
