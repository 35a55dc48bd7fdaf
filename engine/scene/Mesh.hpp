#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/Component.hpp"
#include "engine/scene/MeshGeometry.hpp"

namespace engine {

// Cars, trees and rocks are low-poly models of their own; a vehicle faces +z with its wheels on the floor of
// its box.
enum class MeshShape {
    Box, Cylinder, Plane, Sphere, Car, Truck, Grid, Tracer, Flash, Fireball, SmokePuff,
    Hatchback, Estate, Van, BigLorry, Bus, Coupe, GrandTourer, MuscleCar, Supercar, PursuitCar, ArmouredTruck,
    Conifer, Broadleaf, Cactus, Rock,
};
inline constexpr std::array<std::string_view, 26> meshShapeNames = {
    "Box",         "Cylinder",  "Plane",     "Sphere",     "Car",           "Truck",    "Grid",
    "Tracer",      "Flash",     "Fireball",  "SmokePuff",  "Hatchback",     "Estate",   "Van",
    "BigLorry",    "Bus",       "Coupe",     "GrandTourer", "MuscleCar",    "Supercar", "PursuitCar",
    "ArmouredTruck", "Conifer", "Broadleaf", "Cactus", "Rock"};
inline std::span<const std::string_view> enumNames(MeshShape) { return meshShapeNames; }

/// A shape drawn at the object's placement: generated geometry of `size`, in `color`. A `Grid` is a
/// flat grid of `gridCells` squares over `size` x by z whose vertices code can move (`geometry`).
class Mesh : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("shape", shape);
        v("size", size, engine::Quantity::size);
        v("color", color);
        v("emissive", emissive);
        v("gridCells", gridCells);
        v("paint", paint);
    }
    /// Takes its colour from the scene's palette when `paint` names one; builds a grid's vertices.
    void onCreated() override;

    /// The grid's own vertices, built on first use; null for the generated shapes.
    MeshGeometry* geometry() {
        if (shape != MeshShape::Grid) return nullptr;
        if (!geometry_) geometry_ = std::make_unique<MeshGeometry>(MeshGeometry::grid(gridCells, size.x, size.z));
        return geometry_.get();
    }
    const MeshGeometry* geometry() const { return shape == MeshShape::Grid ? geometry_.get() : nullptr; }

    MeshShape shape = MeshShape::Box;
    Vec3 size = Vec3::one();
    Color color{0.8f, 0.8f, 0.8f, 1};
    bool emissive = false;  // drawn unlit (lamps, effects)
    int gridCells = 16;
    std::string paint;  // a colour of the scene's palette, in place of `color`; empty for none

private:
    std::unique_ptr<MeshGeometry> geometry_;
};

}  // namespace engine
