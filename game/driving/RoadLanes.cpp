#include "game/driving/RoadLanes.hpp"

#include "engine/Engine.hpp"

namespace game {

// Abstract: the class holding the lanes in a scene derives from it.
const engine::ComponentType RoadLanes::Type("RoadLanes", nullptr, {}, &engine::Component::Type);

RoadLanes* RoadLanes::Instance(engine::Engine& engine) {
    if (!instance || &instance->engine() != &engine) instance = engine.findComponent<RoadLanes>(true);
    return instance.get();
}

}  // namespace game
