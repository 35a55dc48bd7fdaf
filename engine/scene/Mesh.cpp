#include "engine/scene/Mesh.hpp"

#include "engine/Engine.hpp"
#include "engine/scene/ScenePalette.hpp"

namespace engine {

const ComponentType Mesh::Type = ComponentType::of<Mesh>("Mesh");

void Mesh::onCreated() {
    if (shape == MeshShape::Grid) geometry();
    if (paint.empty()) return;
    // A scene without a palette, or one without this colour, leaves the mesh its own.
    if (const auto* palette = engine().findComponent<ScenePalette>(true)) palette->paint(*this);
}

}  // namespace engine
