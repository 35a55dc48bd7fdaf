/*
 * Defines the type objects of the scene and audio components, including the methods that can be
 * found by name, and the functions that need the engine itself: the animation step, the search for
 * the main camera and the projection to the screen.
 */
#include <cmath>
#include <numbers>

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"

namespace engine {

const ComponentType AudioSource::Type = ComponentType::of<AudioSource>(
    "AudioSource", {Method("Play", &AudioSource::play), Method("Stop", &AudioSource::stop)});
const ComponentType AudioListener::Type = ComponentType::of<AudioListener>("AudioListener");
const ComponentType Light::Type = ComponentType::of<Light>("Light");
const ComponentType Camera::Type = ComponentType::of<Camera>("Camera");
const ComponentType Animator::Type = ComponentType::of<Animator>("Animator", {Method("restart", &Animator::restart)});
const ComponentType Mesh::Type = ComponentType::of<Mesh>("Mesh");

float Animator::scaledStep() const { return (unscaledTime ? engine().unscaledDeltaTime() : engine().deltaTime()) * speed; }

Camera* Camera::main(const Engine& engine) {
    for (Component* c : engine.components()) {
        // The null test must come first, and the type test is what makes the cast below valid.
        if (c && c->isActiveAndEnabled() && c->type().isA(Camera::Type) && c->object().hasTag("MainCamera"))
            return static_cast<Camera*>(c);
    }
    return nullptr;
}

std::optional<Vec3> Camera::worldToScreen(Vec3 world, float screenWidth, float screenHeight) const {
    const Vec3 local = transform().inverseTransformDirection(world - transform().position());
    // The divisions below need a depth clear of zero; nearClip plays no part.
    if (local.z <= 1e-4f) return std::nullopt;
    // Dividing by 360 halves the angle as well: 60 degrees at a height of 720 gives 360 / tan(30
    // degrees), about 623.5 pixels.
    const float focal = 0.5f * screenHeight / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return Vec3{screenWidth * 0.5f + local.x / local.z * focal, screenHeight * 0.5f + local.y / local.z * focal, local.z};
}

}  // namespace engine
