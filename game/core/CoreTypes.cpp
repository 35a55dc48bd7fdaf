#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerCoreTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
