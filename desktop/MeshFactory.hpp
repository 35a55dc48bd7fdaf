#pragma once

#include <span>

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

/// How much of a model to build: all of it, or a cheap stand-in for far away that fills the same box.
enum class MeshDetail { Near, Far };

/// One cross-section of a loft at `z`: a box from `bottom` to `top`, `halfWidth` either side of x = 0,
/// its two upper edges cut off by `bevel` (a six-sided section).
struct LoftSection {
    float z, bottom, top, halfWidth, bevel;
};

/// The colours of one stretch of a loft, between two neighbouring sections.
struct LoftPaint {
    PartColour sides, top;
};

/// The colours of a loft's underside and of its ends.
struct LoftEnds {
    PartColour underside, back, front;
};

/// Generates the engine's mesh shapes. Every shape fills the box from -0.5 to 0.5 on each axis
/// (the plane lies flat at y = 0), so an object's mesh size scales it to its real extent;
/// vehicles face +z with their wheels on the floor of that box.
class MeshFactory {
public:
    static MeshData build(engine::MeshShape shape, MeshDetail detail = MeshDetail::Near);
    /// Whether `build` makes a cheaper model at MeshDetail::Far than at Near.
    static bool hasFarDetail(engine::MeshShape shape);

    static MeshData box();
    static MeshData cylinder();  // upright, along y
    static MeshData plane();
    static MeshData sphere();
    // Effects: a bullet's streak along y, a star-shaped muzzle or impact flash, a lumpy fireball and a
    // cluster of smoke balls.
    static MeshData tracer();
    static MeshData flash();
    static MeshData fireball();
    static MeshData smokePuff();
    // Low-poly trees, trunk on the floor of the box: a fir of stacked cones, a broadleaf tree with a
    // faceted crown, a cactus with two arms. Their foliage takes the instance's colour.
    static MeshData conifer();
    static MeshData broadleaf();
    static MeshData cactus();
    /// A boulder of few flat faces, a little lopsided (rocks, bushes, snow drifts, in the instance's colour).
    static MeshData rock();

    // Building blocks, appending to `mesh`.
    static void addBox(MeshData& mesh, engine::Vec3 centre, engine::Vec3 size, PartColour colour);
    /// A closed cylinder along `axis` (0 = x, 1 = y, 2 = z).
    static void addCylinder(MeshData& mesh, engine::Vec3 centre, float radius, float length, int axis,
                            int segments, PartColour colour);
    static void addSphere(MeshData& mesh, engine::Vec3 centre, float radius, int rings, int segments,
                          PartColour colour);
    /// A double cone from `centre - axisDirection * length / 2` to `centre + ...`, widest in the middle.
    /// A body swept along z through `sections` (ordered by z), flat-shaded: each stretch between two
    /// sections painted by `paint` (one entry per stretch, or a single one for all), its ends closed.
    static void addLoft(MeshData& mesh, std::span<const LoftSection> sections, std::span<const LoftPaint> paint,
                        const LoftEnds& ends);
    /// One flat face, seen from the side of `outward`.
    static void addPanel(MeshData& mesh, const engine::Vec3 (&corners)[4], engine::Vec3 outward, PartColour colour);
    /// A flat-shaded cone standing on its base at `base`, pointing up.
    static void addCone(MeshData& mesh, engine::Vec3 base, float radius, float height, int segments, PartColour colour,
                        PartColour underside);
    /// A flat-shaded ball of few faces, squashed to `radii`.
    static void addFacetedBall(MeshData& mesh, engine::Vec3 centre, engine::Vec3 radii, PartColour colour);
    /// Scales the mesh so that the box from `low` to `high` fills -0.5 to 0.5 on each axis.
    static void fitToBox(MeshData& mesh, engine::Vec3 low, engine::Vec3 high);
    /// Scales the mesh so that its own bounds fill -0.5 to 0.5 on each axis.
    static void fitToUnitBox(MeshData& mesh);
    static void addSpindle(MeshData& mesh, engine::Vec3 centre, engine::Vec3 axisDirection, float length, float radius,
                           int segments, PartColour colour);
};

}  // namespace desktop
