#pragma once

#include "engine/Component.hpp"

namespace game {

/// A camera that belongs to the attract scene only: elsewhere it removes itself, and in the attract
/// scene so does the one marked as the match set-up's camera.
class car_mainManu_camera : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("isKzCamera", isKzCamera); }
    void onStart() override;

    bool isKzCamera = false;
};

}  // namespace game
