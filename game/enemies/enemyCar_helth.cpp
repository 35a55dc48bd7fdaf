#include "game/enemies/enemyCar_helth.hpp"

namespace game {

const engine::ComponentType enemyCar_helth::Type = engine::ComponentType::of<enemyCar_helth>("enemyCar_helth");

void enemyCar_helth::describeSharedFields(engine::FieldVisitor& visit) {
    visit("number_of_hits", number_of_hits);
    visit("enemyDestroyed", enemyDestroyed);
    visit("bulletHit", bulletHit);
    visit("enemy_veh_destroyed", enemy_veh_destroyed);
}

}  // namespace game
