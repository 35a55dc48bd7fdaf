#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the enemies to `types`.
void registerEnemyTypes(engine::ComponentTypes& types);

}  // namespace game
