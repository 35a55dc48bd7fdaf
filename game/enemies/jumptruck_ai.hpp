#pragma once

#include "engine/Component.hpp"

namespace game {

/// The ramp truck: drives straight on along its own forward direction.
class jumptruck_ai : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("speed", speed, engine::Quantity::speed); }

    void onFrame() override;

    float speed = 0;  // units per second
};

}  // namespace game
