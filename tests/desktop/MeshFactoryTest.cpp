#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "desktop/MeshFactory.hpp"

using desktop::MeshData;
using desktop::MeshFactory;
using engine::MeshShape;

// Every solid shape fills the box from -0.5 to 0.5 on each axis, so that an object's mesh size is
// its real extent; its normals stay unit length through the fitting.
TEST(MeshFactory, EverySolidShapeFillsTheUnitBox) {
    for (const MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Car, MeshShape::Truck,
                                  MeshShape::Tracer, MeshShape::Flash, MeshShape::Fireball, MeshShape::SmokePuff}) {
        const std::string name(engine::meshShapeNames[static_cast<std::size_t>(shape)]);
        const MeshData mesh = MeshFactory::build(shape);
        ASSERT_FALSE(mesh.vertices.empty()) << name;
        float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
        for (const desktop::MeshVertex& v : mesh.vertices) {
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], v.position[k]);
                high[k] = std::max(high[k], v.position[k]);
            }
            const float length = std::hypot(v.normal[0], v.normal[1], v.normal[2]);
            ASSERT_NEAR(length, 1, 1e-4f) << name << ": a normal is not unit length";
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(low[k], -0.5f, 1e-5f) << name << ", axis " << k;
            EXPECT_NEAR(high[k], 0.5f, 1e-5f) << name << ", axis " << k;
        }
        for (const std::uint16_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size()) << name;
    }
}
