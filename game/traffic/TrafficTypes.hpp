#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the traffic to `types`.
void registerTrafficTypes(engine::ComponentTypes& types);

}  // namespace game
