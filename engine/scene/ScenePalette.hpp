#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Component.hpp"

namespace engine {

class Mesh;

/// A named colour of a scene's palette.
struct PaletteColour {
    std::string name;
    Color color;
    void describeFields(FieldVisitor& v) {
        v("name", name);
        v("color", color);
    }
};

/// The colours a scene is painted in (its ground, foliage, walls, lamps): a mesh that names one in
/// its `paint` takes it from the scene's palette when it is created, so that one road template
/// serves any scene in that scene's colours.
class ScenePalette : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override { v("colours", colours); }
    std::string checkLoaded() override;
    /// Paints the meshes created before it (those after it look it up themselves).
    void onCreated() override;
    /// Gives `mesh` the colour its `paint` names, when this palette has it.
    void paint(Mesh& mesh) const;

    /// The colour named `name`, if the palette has one.
    std::optional<Color> colour(std::string_view name) const;

    std::vector<PaletteColour> colours;
};

}  // namespace engine
