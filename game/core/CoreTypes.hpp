#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the match core to `types`.
void registerCoreTypes(engine::ComponentTypes& types);

}  // namespace game
