/*
 * Registers the three settings asset classes, each under the same string that its typeName()
 * returns, so the two must change together.
 */
#include "game/settings/SettingsAssets.hpp"

#include "engine/Asset.hpp"
#include "game/settings/KZ_PlayerCars.hpp"
#include "game/settings/KZ_VelostraProperties.hpp"
#include "game/settings/KZ_Wheels.hpp"

namespace game {

void registerSettingsAssets(engine::AssetTypes& assets) {
    assets.add<KZ_VelostraProperties>("KZ_VelostraProperties");
    assets.add<KZ_PlayerCars>("KZ_PlayerCars");
    assets.add<KZ_Wheels>("KZ_Wheels");
}

}  // namespace game
