#pragma once

#include "engine/Component.hpp"

namespace game {

/// Keeps a screen widget beside a point of the world: after the camera has moved, the widget goes
/// to the screen point one unit to the left or right of `target` (the player's car while unset).
class KZ_Viewport : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onAfterMovement() override;

    engine::Ref<engine::Object> target;
    bool leftSide = false;

private:
    engine::Object* followed();

    engine::Ref<engine::Object> playerCar_;  // found once, while `target` is unset
};

}  // namespace game
