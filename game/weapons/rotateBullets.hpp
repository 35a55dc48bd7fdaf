#pragma once

#include "engine/Component.hpp"

namespace game {

/// Diagnostic: turns its object to face `target` every frame, and logs that it did.
class rotateBullets : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("target", target); }

    void onFrame() override;

    engine::Ref<engine::Object> target;
};

}  // namespace game
