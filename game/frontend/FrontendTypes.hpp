#pragma once

namespace engine {
class ComponentTypes;
}

namespace game {

/// Adds the component classes of the menus to `types`.
void registerFrontendTypes(engine::ComponentTypes& types);

}  // namespace game
