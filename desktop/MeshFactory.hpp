#pragma once

#include "desktop/MeshData.hpp"
#include "engine/Vec3.hpp"
#include "engine/scene/Mesh.hpp"

namespace desktop {

/// A part's own colour, or the instance's colour (scaled by `shade`).
struct PartColour {
    float r = 1, g = 1, b = 1;
    float tint = 1;

    static constexpr PartColour tinted(float shade = 1) { return {shade, shade, shade, 1}; }
    static constexpr PartColour fixed(float r, float g, float b) { return {r, g, b, 0}; }
};

/// Generates the engine's mesh shapes. Every shape fills the box from -0.5 to 0.5 on each axis
/// (the plane lies flat at y = 0), so an object's mesh size scales it to its real extent;
/// vehicles face +z with their wheels on the floor of that box.
class MeshFactory {
public:
    static MeshData build(engine::MeshShape shape);

    static MeshData box();
    static MeshData cylinder();  // upright, along y
    static MeshData plane();
    static MeshData sphere();
    static MeshData car();
    static MeshData truck();
    // Effects: a bullet's streak along y, a star-shaped muzzle or impact flash, a lumpy fireball and a
    // cluster of smoke balls.
    static MeshData tracer();
    static MeshData flash();
    static MeshData fireball();
    static MeshData smokePuff();

    // Building blocks, appending to `mesh`.
    static void addBox(MeshData& mesh, engine::Vec3 centre, engine::Vec3 size, PartColour colour);
    /// A closed cylinder along `axis` (0 = x, 1 = y, 2 = z).
    static void addCylinder(MeshData& mesh, engine::Vec3 centre, float radius, float length, int axis,
                            int segments, PartColour colour);
    static void addSphere(MeshData& mesh, engine::Vec3 centre, float radius, int rings, int segments,
                          PartColour colour);
    /// A double cone from `centre - axisDirection * length / 2` to `centre + ...`, widest in the middle.
    static void addSpindle(MeshData& mesh, engine::Vec3 centre, engine::Vec3 axisDirection, float length, float radius,
                           int segments, PartColour colour);

private:
    static void addWheel(MeshData& mesh, engine::Vec3 centre, float radius, float width);
};

}  // namespace desktop
