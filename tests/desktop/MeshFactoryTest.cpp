#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/CarBody.hpp"
#include "desktop/MeshFactory.hpp"

#ifdef VELOSTRA_WITH_GAME
#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/scene/Mesh.hpp"
#include "game/GameSetup.hpp"
#include "tests/desktop/VehicleShapes.hpp"
#endif

using desktop::MeshData;
using desktop::MeshFactory;
using engine::MeshShape;

// Every solid shape fills the box from -0.5 to 0.5 on each axis, so that an object's mesh size is
// its real extent; its normals stay unit length through the fitting.
TEST(MeshFactory, EverySolidShapeFillsTheUnitBox) {
    for (const MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Tracer, MeshShape::Flash,
                                  MeshShape::Fireball, MeshShape::SmokePuff, MeshShape::Conifer, MeshShape::Broadleaf,
                                  MeshShape::Cactus, MeshShape::Rock}) {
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

namespace {

using desktoptest::vehicleShapes;

int triangles(const MeshData& mesh) { return static_cast<int>(mesh.indices.size() / 3); }

}  // namespace

// A vehicle's body stays inside its box at both details (the wheels stand under it, clear of the
// ground only by the arches) and reaches the box's ends and sides, so that its size is its extent;
// every triangle faces the way its normals say, or the lit side would be culled.
TEST(MeshFactory, EveryVehicleFillsItsBoxAtBothDetails) {
    const std::vector<MeshShape> shapes = vehicleShapes();
    ASSERT_EQ(shapes.size(), 13u) << "the saloon, lorry and eleven more kinds";
    for (const MeshShape shape : shapes) {
        for (const desktop::MeshDetail detail : {desktop::MeshDetail::Near, desktop::MeshDetail::Far}) {
            const std::string name = std::string(engine::meshShapeNames[static_cast<std::size_t>(shape)]) +
                                     (detail == desktop::MeshDetail::Near ? " near" : " far");
            const MeshData mesh = MeshFactory::build(shape, detail);
            float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
            for (const desktop::MeshVertex& v : mesh.vertices) {
                for (int k = 0; k < 3; ++k) {
                    low[k] = std::min(low[k], v.position[k]);
                    high[k] = std::max(high[k], v.position[k]);
                }
            }
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(low[k], -0.5f - 1e-5f) << name << ", axis " << k;
                EXPECT_LE(high[k], 0.5f + 1e-5f) << name << ", axis " << k;
            }
            for (const int k : {0, 2}) EXPECT_GT(high[k] - low[k], 0.97f) << name << " is short of its box on axis " << k;
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                const auto at = [&](std::size_t i) {
                    const auto& p = mesh.vertices[mesh.indices[t + i]].position;
                    return engine::Vec3{p[0], p[1], p[2]};
                };
                const auto& n = mesh.vertices[mesh.indices[t]].normal;
                const engine::Vec3 face = engine::cross(at(1) - at(0), at(2) - at(0));
                ASSERT_GE(engine::dot(face, {n[0], n[1], n[2]}), 0) << name << ": triangle " << t / 3 << " faces inwards";
            }
        }
    }
}

// What a phone carries: every vehicle's body within the budget stated in docs/ARCHITECTURE.md, and
// its far stand-in cheaper still.
TEST(MeshFactory, EveryVehicleStaysWithinItsTriangleBudget) {
    for (const MeshShape shape : vehicleShapes()) {
        const std::string name(engine::meshShapeNames[static_cast<std::size_t>(shape)]);
        const int near = triangles(MeshFactory::build(shape, desktop::MeshDetail::Near));
        const int far = triangles(MeshFactory::build(shape, desktop::MeshDetail::Far));
        std::cout << name << ": " << near << " triangles near, " << far << " far\n";
        EXPECT_LE(near, desktop::CarBody::nearTriangleBudget) << name;
        EXPECT_LE(far, desktop::CarBody::farTriangleBudget) << name;
        EXPECT_LT(far * 2, near) << name << ": the far detail saves too little to be worth it";
    }
    // Shapes without a far detail build the same at either.
    EXPECT_EQ(MeshFactory::build(MeshShape::Conifer, desktop::MeshDetail::Far).indices,
              MeshFactory::build(MeshShape::Conifer).indices);
}

#ifdef VELOSTRA_WITH_GAME

namespace {

/// Where `object` sits below its template's root, rotations aside (no car part is turned but the tyres).
engine::Vec3 offsetInTemplate(const engine::Object& object) {
    engine::Vec3 offset;
    for (const engine::Object* o = &object; o && o->parent(); o = o->parent()) offset = offset + o->transform().localPosition();
    return offset;
}

void collect(const engine::Object& object, std::vector<const engine::Object*>& out) {
    out.push_back(&object);
    for (const auto& child : object.children()) collect(*child, out);
}

bool isBody(const engine::Object* object) {
    const auto* mesh = object->getComponent<engine::Mesh>();
    return mesh && MeshFactory::hasFarDetail(mesh->shape);
}

/// The body a wheel turns under: the nearest one up its hierarchy, or beside it there.
const engine::Object* bodyOf(const engine::Object& wheel) {
    for (const engine::Object* above = wheel.parent(); above; above = above->parent()) {
        if (isBody(above)) return above;
        for (const auto& beside : above->children())
            if (isBody(beside.get())) return beside.get();
    }
    return nullptr;
}

/// The car templates' objects: every template whose hierarchy holds a vehicle body.
struct CarTemplate {
    std::string id;
    std::vector<const engine::Object*> objects;
};

std::vector<CarTemplate> carTemplates(engine::Engine& engine) {
    std::vector<CarTemplate> cars;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VELOSTRA_ASSET_ROOT) / "templates")) {
        CarTemplate car{entry.path().stem().string()};
        collect(engine.resources().getTemplate(car.id), car.objects);
        const bool hasBody = std::any_of(car.objects.begin(), car.objects.end(), isBody);
        if (hasBody) cars.push_back(std::move(car));
    }
    return cars;
}

class CarTemplates : public testing::Test {
protected:
    CarTemplates() {
        engine::EngineSettings settings;
        settings.assetRoot = VELOSTRA_ASSET_ROOT;
        settings.preferencesFile = folder_.path() / "preferences.json";
        settings.logSink = [](engine::Log::Level, std::string_view) {};
        engine_ = std::make_unique<engine::Engine>(std::move(settings));
        game::setUpGame(*engine_);
    }
    engine::TemporaryFolder folder_{"velostra-car-templates"};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

// A road holds a few dozen cars at once: each traffic and enemy car, with its wheels, lamps, gun and
// marker, within the budget stated in docs/ARCHITECTURE.md.
TEST_F(CarTemplates, EveryTrafficAndEnemyCarStaysWithinItsTriangleBudget) {
    int checked = 0;
    for (const CarTemplate& car : carTemplates(*engine_)) {
        if (!car.id.starts_with("Traffic") && !car.id.starts_with("Enemy")) continue;
        int total = 0;
        for (const engine::Object* o : car.objects)
            if (const auto* mesh = o->getComponent<engine::Mesh>()) total += triangles(MeshFactory::build(mesh->shape));
        std::cout << car.id << ": " << total << " triangles\n";
        EXPECT_LE(total, desktop::CarBody::wholeCarTriangleBudget) << car.id;
        ++checked;
    }
    EXPECT_EQ(checked, 12) << "eight kinds of traffic car and four enemies";
}

// The body leaves an arch over every wheel: a wheel out of its arch would cut through the paint.
TEST_F(CarTemplates, EveryWheelTurnsUnderAnArchOfItsBody) {
    for (const CarTemplate& car : carTemplates(*engine_)) {
        int wheels = 0;
        for (const engine::Object* o : car.objects) {
            const bool isWheel = o->name().starts_with("wheel") ||
                                 (o->parent() && o->parent()->name() == "gameplay tyres");
            const auto* tyre = o->getComponentInChildren<engine::Mesh>(true);
            const engine::Object* bodyObject = bodyOf(*o);
            if (!isWheel || !tyre || !bodyObject) continue;
            ++wheels;
            const auto& mesh = *bodyObject->getComponent<engine::Mesh>();
            const desktop::CarDesign& design = *desktop::CarBody::design(mesh.shape);
            const engine::Vec3 body = offsetInTemplate(*bodyObject);
            const engine::Vec3 scale{mesh.size.x / design.width, mesh.size.y / design.height, mesh.size.z / design.length};
            // In the design's metres: along the body from its middle, and up from its floor.
            const engine::Vec3 at = offsetInTemplate(*o) - body;
            const float z = at.z / scale.z, height = (at.y + mesh.size.y * 0.5f) / scale.y;
            const float radius = tyre->size.x * 0.5f / scale.y;
            float nearest = 1e9f;
            for (int axle = 0; axle < design.axleCount; ++axle)
                nearest = std::min(nearest, std::abs(z - design.axles[static_cast<std::size_t>(axle)]));
            EXPECT_LT(nearest, 0.08f) << car.id << ", " << o->name() << ": no arch over it";
            EXPECT_NEAR(height, design.wheelCentre, 0.06f) << car.id << ", " << o->name() << ": not at the arch's height";
            EXPECT_LE(radius, design.wheelRadius + 0.04f) << car.id << ", " << o->name() << ": larger than its arch";
        }
        EXPECT_GE(wheels, 4) << car.id;
    }
}

#endif
