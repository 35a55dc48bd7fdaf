#pragma once

#include <vector>

#include "engine/Component.hpp"

namespace engine {
class Engine;
}

namespace game {

/// The lane markers the road cars steer by. The driving model reads them here; the scene's traffic
/// pool is the component that holds them.
class RoadLanes : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    /// The scene's lanes (also while their object is held back); null when the scene has none.
    static RoadLanes* Instance(engine::Engine& engine);

    std::vector<engine::Ref<engine::Object>> lines;  // lane markers, by increasing x

private:
    static inline engine::Ref<RoadLanes> instance;
};

}  // namespace game
