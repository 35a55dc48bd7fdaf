#pragma once

#include "engine/Component.hpp"

namespace engine {
class Animator;
}

namespace game {

/// The ramp's jump model flying its jump: while its animation controller plays, the model moves
/// from `from` to `to` (in its parent's frame) over `duration` seconds of the controller's clock,
/// rising `height` at the middle and pitching from nose up to nose down.
class JumpArc : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onStart() override;
    void onFrame() override;

    engine::Vec3 from;
    engine::Vec3 to{0, 0, 10};
    float height = 3;
    float duration = 0.6f;
    float takeOffPitch = -18;  // degrees about x; negative lifts the nose
    float landingPitch = 12;

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
