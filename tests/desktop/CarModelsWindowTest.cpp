/*
 * Draws the vehicle shapes in a real window and judges the pixels read back. First all of them are
 * lined up and saved as a picture; then each shape's near and far mesh is drawn alone, the pixels
 * that differ from an empty picture are marked, and the two sets of marks are compared. This works
 * only while camera, lighting and window size stay the same for the pictures compared.
 */
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowFixture.hpp"
#include "desktop/CarBody.hpp"
#include "desktop/MeshFactory.hpp"
#include "desktop/Renderer.hpp"
#include "desktop/Screenshot.hpp"
#include "tests/desktop/VehicleShapes.hpp"

using namespace desktop;
using engine::Color;
using engine::MeshShape;
using engine::Quat;
using engine::Vec3;

namespace {

using desktoptest::vehicleShapes;

/// A generated mesh as world-sized geometry of its own, so that either detail can be drawn.
engine::MeshGeometry geometryOf(const MeshData& mesh, Vec3 size) {
    engine::MeshGeometry geometry;
    for (const MeshVertex& v : mesh.vertices) {
        geometry.vertices.push_back({v.position[0] * size.x, v.position[1] * size.y, v.position[2] * size.z});
        // Normals are divided by the size where positions are multiplied, which keeps them at
        // right angles to a surface stretched unevenly; normalizing then restores unit length. No
        // component of the size may be zero.
        geometry.normals.push_back(Vec3{v.normal[0] / size.x, v.normal[1] / size.y, v.normal[2] / size.z}.normalized());
    }
    geometry.triangles = mesh.indices;
    return geometry;
}

class CarModels : public WindowFixture {
protected:
    void SetUp() override {
        openWindow(1280, 720);
        // The renderer is built only once the window is open and set-up has not been stopped. As a
        // member of the derived class it is also destroyed before the window fixture.
        if (!setUpStopped()) renderer.emplace();
    }

    Picture drawAndRead(const CameraView& view, std::span<const DrawItem> items) {
        renderer->draw(view, lighting, items, {}, window->width(), window->height());
        return Screenshot::readBackBuffer(window->width(), window->height());
    }

    std::optional<Renderer> renderer;
    SceneLighting lighting;
};

// Exact match of the first three bytes, with no tolerance; the fourth is ignored.
bool same(const std::uint8_t* a, const std::uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

}  // namespace

// Every kind of vehicle side by side in its colours, near detail in front and far behind, for people
// to look at; and the far stand-in covers nearly the pixels the full model does seen from 40 m, so
// that swapping one for the other in the distance does not show.
TEST_F(CarModels, FarDetailKeepsTheSilhouetteOfEveryVehicle) {
    const std::vector<MeshShape> shapes = vehicleShapes();
    const Vec3 size{2, 1.45f, 4.6f};
    {
        std::vector<DrawItem> lineUp{{MeshShape::Plane, Mat4::placement({0, 0, 20}, {}, {200, 1, 200}), {0.3f, 0.3f, 0.32f, 1}}};
        const Color paints[] = {{0.85f, 0.15f, 0.1f, 1}, {0.15f, 0.35f, 0.8f, 1}, {0.95f, 0.78f, 0.1f, 1}, {0.36f, 0.8f, 0.44f, 1}};
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // Dereferenced unchecked, so each shape in the list needs a design.
            const CarDesign& d = *CarBody::design(shapes[i]);
            // Seven columns 3.6 apart, centred on 0: i = 0 gives x = -10.8, i = 3 gives 0, i = 6
            // gives 10.8. From i = 7 on they stand in the second row, which has room up to i = 13;
            // a fifteenth shape would land on the eighth.
            const float x = (static_cast<float>(i % 7) - 3.0f) * 3.6f;
            const float z = i < 7 ? 0.0f : 11.0f;
            lineUp.push_back({shapes[i], Mat4::placement({x, d.height * 0.5f, z}, Quat::fromEuler({0, 215, 0}),
                                                         {d.width, d.height, d.length}),
                              paints[i % 4]});
        }
        CameraView view;
        view.position = {-4, 6, 24};
        view.rotation = Quat::lookRotation(Vec3{0, 0.5f, 5} - view.position);
        std::string problem;
        EXPECT_TRUE(Screenshot::writePng(screenshotPath("car-models"), drawAndRead(view, lineUp), problem)) << problem;
    }

    // Seen from behind and above, as the chase camera sees traffic ahead, zoomed in to judge the edges.
    CameraView far;
    far.position = {0, 6, -40};
    far.rotation = Quat::lookRotation(Vec3{0, 0.7f, 0} - far.position);
    far.fieldOfView = 6;
    // The background to compare with: a pixel counts as covered when its colour differs from this
    // picture.
    const Picture empty = drawAndRead(far, {});
    for (const MeshShape shape : shapes) {
        const std::string name(engine::meshShapeNames[static_cast<std::size_t>(shape)]);
        const auto silhouette = [&](MeshDetail detail) {
            const engine::MeshGeometry geometry = geometryOf(MeshFactory::build(shape, detail), size);
            // The scale is one because the size is already in the vertices. The item holds the
            // geometry's address, so the geometry must live until the draw is done.
            const DrawItem item{MeshShape::Box, Mat4::placement({0, size.y * 0.5f, 0}, Quat::fromEuler({0, 20, 0}), Vec3::one()),
                                {1, 1, 1, 1}, true, &geometry};
            const Picture picture = drawAndRead(far, {&item, 1});
            std::vector<bool> covered(static_cast<std::size_t>(picture.width * picture.height));
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    covered[static_cast<std::size_t>(y * picture.width + x)] = !same(picture.pixel(x, y), empty.pixel(x, y));
            return covered;
        };
        const std::vector<bool> nearMask = silhouette(MeshDetail::Near), farMask = silhouette(MeshDetail::Far);
        // Overlap is the pixels covered by both divided by those covered by either, so extra and
        // lacking parts count alike: 4600 of 5000 gives 0.92 and passes, 4400 gives 0.88 and
        // fails.
        int both = 0, either = 0;
        for (std::size_t i = 0; i < nearMask.size(); ++i) {
            both += nearMask[i] && farMask[i];
            either += nearMask[i] || farMask[i];
        }
        // Also keeps the division below from having a zero divisor.
        ASSERT_GT(either, 1000) << name << " is out of view";
        const float overlap = static_cast<float>(both) / static_cast<float>(either);
        std::cout << name << ": far and near silhouettes overlap " << overlap << " of " << either << " pixels\n";
        EXPECT_GE(overlap, 0.9f) << name << ": the far detail's outline differs from the model's";
    }
}
