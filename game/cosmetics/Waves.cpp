/*
 * Keeps a copy of the mesh's rest vertices and writes new heights from it each frame, so that
 * offsets do not pile up from one frame to the next.
 */
#include "game/cosmetics/Waves.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/scene/Mesh.hpp"
#include "game/cosmetics/PerlinNoise.hpp"
#include "game/shared/FailSoft.hpp"

namespace game {

const engine::ComponentType Waves::Type = engine::ComponentType::of<Waves>("Waves");

void Waves::describeFields(engine::FieldVisitor& v) {
    v("scale", scale);
    v("speed", speed, engine::Quantity::speed);
    v("power", power);
    v("mesh", mesh);
}

void Waves::onCreated() {
    if (!mesh) mesh = object().getComponent<engine::Mesh>();
}

void Waves::onFrame() {
    engine::MeshGeometry* geometry = mesh ? mesh->geometry() : nullptr;
    if (!sceneHas(*this, geometry, "a grid Mesh")) return;
    if (height.empty()) height = geometry->vertices;
    // A geometry whose vertex count no longer matches the rest copy is left alone, since the two
    // are read by the same index.
    if (geometry->vertices.size() != height.size()) return;
    const float t = static_cast<float>(engine().time());
    const float drift = std::sin(0.1f * t);
    for (std::size_t i = 0; i < height.size(); ++i) {
        const engine::Vec3 rest = height[i];
        // The sine swings by scale either way, while the noise, from 0 to 1, can only lift: by up
        // to 0.3 at the default power.
        const float wave = std::sin(t * speed + rest.x + rest.y + rest.z) * scale;
        geometry->vertices[i] = {rest.x, rest.y + wave + perlinNoise(rest.x, rest.y + drift) * power, rest.z};
    }
    geometry->recalculateNormals();
}

}  // namespace game
