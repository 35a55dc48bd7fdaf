#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vec3.hpp"

namespace engine {

/// Triangles whose vertices a component may move at run time (a water surface), in the object's
/// own space and world units. Each triangle is wound so that cross(b - a, c - a) faces outwards.
struct MeshGeometry {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<std::uint16_t> triangles;
    /// Grows at every change, so a front end uploads the vertices again only when they moved.
    std::uint64_t revision = 0;

    /// A flat grid of `cells` by `cells` squares over `width` by `depth`, centred, facing up.
    static MeshGeometry grid(int cells, float width, float depth);
    /// Smooth normals from the triangles around each vertex; keeps the storage it has.
    void recalculateNormals();
};

}  // namespace engine
