#include "engine/Asset.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerSettingsAssets(engine::AssetTypes& assets) {
    (void)assets;
}

}  // namespace game
