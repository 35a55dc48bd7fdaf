#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/player/CarCamera.hpp"

namespace game {

void registerPlayerTypes(engine::ComponentTypes& types) {
    types.add(CarCamera::Type);
}

}  // namespace game
