/*
 * Computes the jump model's pose afresh each frame from the animator's clock instead of adding up
 * steps, so frame rate does not change the path.
 */
#include "game/enemies/JumpArc.hpp"

#include <algorithm>

#include "engine/Object.hpp"
#include "engine/scene/Animator.hpp"
#include "game/shared/FailSoft.hpp"

namespace game {

const engine::ComponentType JumpArc::Type = engine::ComponentType::of<JumpArc>("JumpArc");

void JumpArc::describeFields(engine::FieldVisitor& v) {
    v("from", from, engine::Quantity::position);
    v("to", to, engine::Quantity::position);
    v("height", height, engine::Quantity::size);
    v("duration", duration);
    v("takeOffPitch", takeOffPitch);
    v("landingPitch", landingPitch);
}

void JumpArc::onStart() { animator_ = object().getComponent<engine::Animator>(); }

void JumpArc::onFrame() {
    const engine::Animator* animator = animator_.get();
    if (!sceneHas(*this, animator, "an Animator") || !animator->enabled() || duration <= 0) return;
    // Clamping rests the model at `to` once the clock passes `duration`; the check above rules out
    // dividing by zero.
    const float t = std::clamp(animator->stateTime() / duration, 0.0f, 1.0f);
    const engine::Vec3 along = engine::lerp(from, to, t);
    // The added parabola is zero at both ends: with height 3 it gives 2.25 at t = 0.25 and 3 at t
    // = 0.5.
    transform().setLocalPosition({along.x, along.y + 4 * height * t * (1 - t), along.z});
    transform().setLocalEulerAngles({takeOffPitch + (landingPitch - takeOffPitch) * t, 0, 0});
}

}  // namespace game
