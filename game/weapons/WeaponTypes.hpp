#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the weapons to `types`.
void registerWeaponTypes(engine::ComponentTypes& types);

}  // namespace game
