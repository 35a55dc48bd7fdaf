#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"

namespace game {

void registerWeaponTypes(engine::ComponentTypes& types) {
    (void)types;
}

}  // namespace game
