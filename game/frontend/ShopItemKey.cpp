#include "game/frontend/ShopItemKey.hpp"

#include "game/frontend/KZ_ModApplier.hpp"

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

}  // namespace game
