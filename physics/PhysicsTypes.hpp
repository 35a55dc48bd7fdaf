#pragma once

namespace engine {
class ComponentTypes;
}

namespace physics {

/// Makes the physics components known to scene data and the scenario runner.
void registerTypes(engine::ComponentTypes& types);

}  // namespace physics
