/*
 * Adds the static Type of each match component, the vehicle event relay among them, to the
 * registry it is given, which must outlive only the call.
 */
#include "game/core/CoreTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/core/VehicleEventRelay.hpp"
#include "game/core/animCoins_script.hpp"
#include "game/core/coinSystem.hpp"
#include "game/core/scoreManager.hpp"

namespace game {

void registerCoreTypes(engine::ComponentTypes& types) {
    types.add(scoreManager::Type);
    types.add(coinSystem::Type);
    types.add(animCoins_script::Type);
    types.add(KZ_GamePlayHandler::Type);
    types.add(VehicleEventRelay::Type);
}

}  // namespace game
