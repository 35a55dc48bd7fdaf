#include "game/frontend/ShopItemKey.hpp"

#include "game/frontend/KZ_ModApplier.hpp"

namespace game {

const std::string& ShopItemKey::of(const KZ_ModApplier* applier, std::string_view item) {
    if (applier != keyedFor_) {
        keyedFor_ = applier;
        key_ = applier ? applier->key(std::string(kind_) + std::string(item)) : std::string();
    }
    return key_;
}

}  // namespace game
