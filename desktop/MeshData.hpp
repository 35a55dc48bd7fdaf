#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

/// One vertex of generated geometry. `tint` 1 takes the instance's colour (times `colour`),
/// 0 keeps `colour` as it is (tyres, windows, lamps).
struct MeshVertex {
    float position[3];
    float normal[3];
    float colour[3];
    float tint;
};

/// Triangles with outward normals, each wound so that cross(b - a, c - a) points along its normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

}  // namespace desktop
