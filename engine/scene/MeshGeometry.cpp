/*
 * Builds a flat grid of shared vertices and index triples, and derives smooth normals from the
 * current vertex positions. Code that moves vertices calls recalculateNormals again, which also
 * raises revision.
 */
#include "engine/scene/MeshGeometry.hpp"

#include <algorithm>

namespace engine {

MeshGeometry MeshGeometry::grid(int cells, float width, float depth) {
    // 16-bit indices hold at most 255 x 255 cells.
    const int n = std::clamp(cells, 1, 254);
    // One more vertex than cells per side: 254 cells give 255 * 255 = 65025 vertices, so the
    // highest index is 65024.
    const int row = n + 1;
    MeshGeometry geometry;
    geometry.vertices.reserve(static_cast<std::size_t>(row * row));
    for (int k = 0; k <= n; ++k) {
        for (int i = 0; i <= n; ++i) {
            // With n = 2 and a width of 10, x takes the values -5, 0 and 5.
            geometry.vertices.push_back({(static_cast<float>(i) / n - 0.5f) * width, 0,
                                         (static_cast<float>(k) / n - 0.5f) * depth});
        }
    }
    geometry.triangles.reserve(static_cast<std::size_t>(n * n * 6));
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            const auto at = [row](int x, int z) { return static_cast<std::uint16_t>(z * row + x); };
            // Along +z first, then +x: the face points up in the engine's left-handed world.
            geometry.triangles.insert(geometry.triangles.end(),
                                      {at(i, k), at(i, k + 1), at(i + 1, k), at(i + 1, k), at(i, k + 1), at(i + 1, k + 1)});
        }
    }
    geometry.recalculateNormals();
    return geometry;
}

void MeshGeometry::recalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint16_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Not normalised here: its length is twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const Vec3 face = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) normal = normal.normalized();
    ++revision;
}

}  // namespace engine
