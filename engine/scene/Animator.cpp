/*
 * Advances an animation's clock by each frame's game or real time, multiplied by `speed`; 0 holds
 * it still.
 */
#include "engine/scene/Animator.hpp"

#include "engine/Engine.hpp"

namespace engine {

const ComponentType Animator::Type = ComponentType::of<Animator>("Animator", {Method("restart", &Animator::restart)});

float Animator::scaledStep() const { return (unscaledTime ? engine().unscaledDeltaTime() : engine().deltaTime()) * speed; }

}  // namespace engine
