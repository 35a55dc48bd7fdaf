#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the cosmetics to `types`.
void registerCosmeticTypes(engine::ComponentTypes& types);

}  // namespace game
