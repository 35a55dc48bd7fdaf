#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerPlayerTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
