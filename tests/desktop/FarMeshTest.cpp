/*
 * Goes through every mesh shape and compares its far version with the full mesh: fewer indices,
 * the same bounding box on each axis, and no index beyond the vertices. An empty far mesh means
 * the shape has none.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "desktop/FarMesh.hpp"
#include "desktop/MeshFactory.hpp"

using desktop::MeshData;
using desktop::MeshFactory;
using engine::MeshShape;

namespace {

struct Extent {
    // Starts inside out, so the first vertex replaces both ends; a mesh without vertices stays
    // that way.
    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
};

Extent extentOf(const MeshData& mesh) {
    Extent e;
    for (const desktop::MeshVertex& v : mesh.vertices) {
        for (int k = 0; k < 3; ++k) {
            e.low[k] = std::min(e.low[k], v.position[k]);
            e.high[k] = std::max(e.high[k], v.position[k]);
        }
    }
    return e;
}

}  // namespace

// Drawn small, a lighter mesh must fill the same box as the full one, or it would jump in size.
TEST(FarMesh, EveryFarVersionKeepsTheBoundsWithFewerTriangles) {
    int lighter = 0;
    for (std::size_t i = 0; i < engine::meshShapeNames.size(); ++i) {
        const auto shape = static_cast<MeshShape>(i);
        const std::string name(engine::meshShapeNames[i]);
        const MeshData far = desktop::farVersion(shape);
        const bool round = shape == MeshShape::Cylinder || shape == MeshShape::Sphere;
        // Checks both directions: a shape expected to have a far version must give one, and the
        // others must give none.
        ASSERT_EQ(!far.indices.empty(), round || MeshFactory::hasFarDetail(shape)) << name;
        if (far.indices.empty()) continue;
        ++lighter;
        const MeshData full = MeshFactory::build(shape);
        EXPECT_LT(far.indices.size(), full.indices.size()) << name;
        const Extent a = extentOf(full), b = extentOf(far);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(a.low[k], b.low[k], 1e-5f) << name << ", axis " << k;
            EXPECT_NEAR(a.high[k], b.high[k], 1e-5f) << name << ", axis " << k;
        }
        for (const std::uint16_t index : far.indices) ASSERT_LT(index, far.vertices.size()) << name;
    }
    // Guards against a loop that passes because nearly every shape was skipped.
    EXPECT_GT(lighter, 3) << "the vehicles and the round shapes";
}
