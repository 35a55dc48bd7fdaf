/*
 * Checks a scene's named colours and copies them into meshes. Painting starts from either side:
 * the palette's `onCreated` goes through the meshes it finds, and a mesh's own `onCreated` calls
 * `paint`, so either may be created first.
 */
#include "engine/scene/ScenePalette.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/scene/Mesh.hpp"

namespace engine {

const ComponentType ScenePalette::Type = ComponentType::of<ScenePalette>("ScenePalette");

std::string ScenePalette::checkLoaded() {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (colours[i].name.empty()) return "colour " + std::to_string(i) + " has no name";
        // Compares with earlier entries only, so each pair is checked once: for A, B, A the clash
        // shows at i = 2, j = 0.
        for (std::size_t j = 0; j < i; ++j)
            if (colours[j].name == colours[i].name) return "the colour \"" + colours[i].name + "\" is named twice";
    }
    return {};
}

void ScenePalette::onCreated() {
    std::vector<Mesh*> meshes;
    engine().findComponents(meshes, true);
    for (Mesh* mesh : meshes) paint(*mesh);
}

void ScenePalette::paint(Mesh& mesh) const {
    if (mesh.paint.empty()) return;
    // An unknown name leaves the mesh's colour as it was.
    if (const std::optional<Color> found = colour(mesh.paint)) mesh.color = *found;
}

std::optional<Color> ScenePalette::colour(std::string_view name) const {
    const auto found = std::find_if(colours.begin(), colours.end(), [&](const PaletteColour& c) { return c.name == name; });
    if (found == colours.end()) return std::nullopt;
    return found->color;
}

}  // namespace engine
