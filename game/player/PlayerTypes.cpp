/*
 * Collects the player component types in one call, so a new component of this folder needs its own
 * line here to be registered.
 */
#include "game/player/PlayerTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/player/CarCamera.hpp"
#include "game/player/KZ_PlayerHandler.hpp"
#include "game/player/KZ_Viewport.hpp"
#include "game/player/carConfigs.hpp"

namespace game {

void registerPlayerTypes(engine::ComponentTypes& types) {
    types.add(CarCamera::Type);
    types.add(carConfigs::Type);
    types.add(KZ_PlayerHandler::Type);
    types.add(KZ_Viewport::Type);
}

}  // namespace game
