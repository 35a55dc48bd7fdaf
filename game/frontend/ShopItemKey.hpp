#pragma once

#include <string>
#include <string_view>

#include "engine/Ref.hpp"

namespace game {

class KZ_ModApplier;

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

}  // namespace game
