#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the player's car to `types`.
void registerPlayerTypes(engine::ComponentTypes& types);

}  // namespace game
