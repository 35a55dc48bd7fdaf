#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Vec3.hpp"

namespace engine {
class Mesh;
}

namespace game {

/// Rolls the vertices of its object's grid mesh up and down in a sine wave with a little noise:
/// heights move, x and z stay where they were.
class Waves : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onCreated() override;
    void onFrame() override;

    float scale = 10;
    float speed = 1;
    float power = 0.3f;
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Vec3> height;  // rest vertices, in the mesh's own space
};

}  // namespace game
