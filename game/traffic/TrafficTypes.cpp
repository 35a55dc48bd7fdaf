#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerTrafficTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
