#pragma once

namespace engine {
class AssetTypes;
class ComponentTypes;
}

namespace game {

// Each subsystem lists its component classes (and settings assets) in its own folder.
void registerCoreTypes(engine::ComponentTypes& types);
void registerPlayerTypes(engine::ComponentTypes& types);
void registerWeaponTypes(engine::ComponentTypes& types);
void registerEnemyTypes(engine::ComponentTypes& types);
void registerTrafficTypes(engine::ComponentTypes& types);
void registerPickupTypes(engine::ComponentTypes& types);
void registerFrontendTypes(engine::ComponentTypes& types);
void registerBridgeTypes(engine::ComponentTypes& types);
void registerCosmeticTypes(engine::ComponentTypes& types);
void registerSettingsAssets(engine::AssetTypes& assets);

}  // namespace game
