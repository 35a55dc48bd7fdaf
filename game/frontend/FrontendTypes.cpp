#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerFrontendTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
