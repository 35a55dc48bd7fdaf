/*
 * Finds the main camera among the engine's components and projects world points to pixels through
 * a camera's transform and vertical field of view.
 */
#include "engine/scene/Camera.hpp"

#include <cmath>
#include <numbers>

#include "engine/Engine.hpp"
#include "engine/PortableMath.hpp"

namespace engine {

const ComponentType Camera::Type = ComponentType::of<Camera>("Camera");

Camera* Camera::main(const Engine& engine) {
    for (Component* c : engine.components()) {
        if (c && c->isActiveAndEnabled() && c->type().isA(Camera::Type) && c->object().hasTag("MainCamera"))
            return static_cast<Camera*>(c);
    }
    return nullptr;
}

std::optional<Vec3> Camera::worldToScreen(Vec3 world, float screenWidth, float screenHeight) const {
    const Vec3 local = transform().inverseTransformDirection(world - transform().position());
    // Also keeps the divisions by depth below away from zero.
    if (local.z <= 1e-4f) return std::nullopt;
    // Degrees times pi / 360 is half the angle in radians. At 60 degrees and 1080 pixels, focal is
    // 540 / tan(30°), about 935, so a point 1 right at depth 10 lands about 94 pixels right of
    // centre.
    const float focal = 0.5f * screenHeight / portable::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return Vec3{screenWidth * 0.5f + local.x / local.z * focal, screenHeight * 0.5f + local.y / local.z * focal, local.z};
}

}  // namespace engine
