#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerCosmeticTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
