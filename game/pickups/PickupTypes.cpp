#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerPickupTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
