#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the Android bridge to `types`.
void registerBridgeTypes(engine::ComponentTypes& types);

}  // namespace game
