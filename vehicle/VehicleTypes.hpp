#pragma once

namespace engine {
class ComponentTypes;
}

namespace vehicle {

/// Makes the vehicle components known to scene data and the scenario runner.
void registerTypes(engine::ComponentTypes& types);

}  // namespace vehicle
