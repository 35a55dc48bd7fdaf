#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerEnemyTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
