#pragma once

#include "engine/Color.hpp"
#include "engine/Component.hpp"

namespace game {

/// Tints the first light on its object or below it with `TintColor`, whenever that colour changes.
class Colorizer : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onFrame() override;

    engine::Color TintColor;
    engine::Color oldColor{0, 0, 0, 0};
};

}  // namespace game
