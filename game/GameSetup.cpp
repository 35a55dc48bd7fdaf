#include "game/GameSetup.hpp"

#include "engine/Engine.hpp"
#include "game/bridge/BridgeTypes.hpp"
#include "game/core/ApplicationPause.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/cosmetics/CosmeticTypes.hpp"
#include "game/enemies/EnemyTypes.hpp"
#include "game/frontend/FrontendTypes.hpp"
#include "game/frontend/GameOptions.hpp"
#include "game/pickups/PickupTypes.hpp"
#include "game/player/PlayerTypes.hpp"
#include "game/settings/SettingsAssets.hpp"
#include "game/traffic/TrafficLayers.hpp"
#include "game/traffic/TrafficTypes.hpp"
#include "game/weapons/WeaponTypes.hpp"
#include "physics/PhysicsTypes.hpp"
#include "physics/PhysicsWorld.hpp"
#include "vehicle/VehicleTypes.hpp"

namespace game {

void setUpGame(engine::Engine& engine) {
    engine::ComponentTypes& types = engine.componentTypes();
    // Scenes and templates of the game put physics and vehicle components on their objects.
    physics::registerTypes(types);
    vehicle::registerTypes(types);
    registerCoreTypes(types);
    registerPlayerTypes(types);
    registerWeaponTypes(types);
    registerEnemyTypes(types);
    registerTrafficTypes(types);
    registerPickupTypes(types);
    registerFrontendTypes(types);
    registerBridgeTypes(types);
    registerCosmeticTypes(types);
    registerSettingsAssets(engine.assetTypes());
    engine.sharedFields().resetToStartValues();
    KZ_GamePlayHandler::installSceneLoadedHook(engine);
    ApplicationPause::install(engine);
    // The front end follows the saved graphics options and language from the first frame and after every load.
    GameOptions::apply(engine);
    engine.addSceneLoadedListener([&engine](int, const std::string&) { GameOptions::apply(engine); });
    auto physics = std::make_unique<physics::PhysicsWorld>(engine);
    setUpTrafficLayers(*physics);
    engine.ownPhysics(std::move(physics));
}

}  // namespace game
