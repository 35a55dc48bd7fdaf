#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/player/CarCamera.hpp"
#include "game/player/carConfigs.hpp"

namespace game {

void registerPlayerTypes(engine::ComponentTypes& types) {
    types.add(CarCamera::Type);
    types.add(carConfigs::Type);
}

}  // namespace game
