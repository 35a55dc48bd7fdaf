#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerBridgeTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
