#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the pickups to `types`.
void registerPickupTypes(engine::ComponentTypes& types);

}  // namespace game
