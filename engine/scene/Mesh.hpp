#pragma once

#include <array>
#include <span>

#include "engine/Component.hpp"

namespace engine {

enum class MeshShape { Box, Cylinder, Plane, Sphere, Car, Truck };
inline constexpr std::array<std::string_view, 6> meshShapeNames = {"Box", "Cylinder", "Plane", "Sphere", "Car", "Truck"};
inline std::span<const std::string_view> enumNames(MeshShape) { return meshShapeNames; }

/// A shape drawn at the object's placement: generated geometry of `size`, in `color`.
class Mesh : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("shape", shape);
        v("size", size);
        v("color", color);
        v("emissive", emissive);
    }

    MeshShape shape = MeshShape::Box;
    Vec3 size = Vec3::one();
    Color color{0.8f, 0.8f, 0.8f, 1};
    bool emissive = false;  // drawn unlit (lamps, effects)
};

}  // namespace engine
