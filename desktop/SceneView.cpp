#include "desktop/SceneView.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"

namespace desktop {

namespace {

const SceneLighting daylight{};

engine::Color scaled(engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// A lamp's glow grows a little with its reach, within what still reads as a lamp.
float glowSize(const engine::Light& light) { return std::clamp(0.25f + light.range * 0.02f, 0.25f, 1.2f); }

}  // namespace

SceneView::SceneView() {
    items_.reserve(4096);
    glows_.reserve(Renderer::maxGlows);
}

bool SceneView::gather(const engine::Engine& engine) {
    items_.clear();
    glows_.clear();
    lighting_ = daylight;
    bool sunSeen = false;
    for (const engine::Component* component : engine.components()) {
        if (!component || !component->isActiveAndEnabled()) continue;
        const engine::ComponentType& type = component->type();
        const engine::Transform& placement = component->object().transform();
        if (type.isA(engine::Mesh::Type)) {
            const auto& mesh = static_cast<const engine::Mesh&>(*component);
            // A geometry of its own is already in world units; the generated shapes fill the unit box.
            const engine::MeshGeometry* geometry = mesh.geometry();
            const engine::Vec3 size = geometry ? placement.lossyScale() : engine::scale(placement.lossyScale(), mesh.size);
            items_.push_back({mesh.shape, Mat4::placement(placement.position(), placement.rotation(), size), mesh.color,
                              mesh.emissive, geometry});
        } else if (type.isA(engine::Light::Type)) {
            const auto& light = static_cast<const engine::Light&>(*component);
            if (light.kind == engine::LightKind::Directional) {
                if (sunSeen) continue;  // the first sun lights the scene
                sunSeen = true;
                lighting_.towardsSun = -(placement.rotation() * engine::Vec3::forward());
                lighting_.sunColour = scaled(light.color, light.intensity);
            } else if (glows_.size() < Renderer::maxGlows) {
                glows_.push_back({placement.position(), light.color, light.intensity, glowSize(light)});
            }
        }
    }
    return gatherCamera(engine);
}

bool SceneView::gatherCamera(const engine::Engine& engine) {
    const engine::Camera* camera = engine::Camera::main(engine);
    if (!camera) return false;
    const engine::Transform& placement = camera->transform();
    camera_ = {placement.position(), placement.rotation(), camera->fieldOfView, camera->nearClip, camera->farClip};
    // The camera's background is the colour of the haze at the horizon; the sky deepens above it.
    const engine::Color horizon = camera->backgroundColor;
    lighting_.horizonColour = horizon;
    lighting_.zenithColour = {horizon.r * 0.55f, horizon.g * 0.7f, std::min(1.0f, horizon.b * 1.05f), 1};
    lighting_.fogEnd = std::min(daylight.fogEnd, camera->farClip * 0.95f);
    lighting_.fogStart = std::min(daylight.fogStart, lighting_.fogEnd * 0.5f);
    return true;
}

}  // namespace desktop
