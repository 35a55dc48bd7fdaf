#include "desktop/SceneView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/scene/ParticleBurst.hpp"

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
    particles_.reserve(ParticleRenderer::maxParticles);
}

bool SceneView::gather(const engine::Engine& engine) {
    items_.clear();
    glows_.clear();
    particles_.clear();
    lighting_ = daylight;
    const engine::RenderQuality& quality = engine.renderQuality();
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
        } else if (type.isA(engine::ParticleBurst::Type)) {
            addBurst(static_cast<const engine::ParticleBurst&>(*component), placement.position());
        } else if (type.isA(engine::Light::Type)) {
            const auto& light = static_cast<const engine::Light&>(*component);
            if (light.kind == engine::LightKind::Directional) {
                if (sunSeen) continue;  // the first sun lights the scene
                sunSeen = true;
                lighting_.towardsSun = -(placement.rotation() * engine::Vec3::forward());
                lighting_.sunColour = scaled(light.color, light.intensity);
            } else if (quality.lampGlows) {
                addGlow({placement.position(), light.color, light.intensity, glowSize(light)});
                // Bloom: a wide faint halo around the lamp's glow.
                if (quality.bloom) addGlow({placement.position(), light.color, light.intensity * 0.3f, glowSize(light) * 3.5f});
            }
        }
    }
    if (!gatherCamera(engine)) return false;
    // Low quality draws less far: the fog closes in at half the distance.
    if (!quality.lampGlows) {
        lighting_.fogEnd *= 0.5f;
        lighting_.fogStart *= 0.5f;
    }
    if (quality.lensFlare) addLensFlare();
    return true;
}

void SceneView::addBurst(const engine::ParticleBurst& burst, engine::Vec3 place) {
    const float age = burst.age();
    // Bursts in different places differ, so that no two explosions look alike.
    const float variation = place.x * 3.7f + place.z * 1.3f;
    // Debris chips are dark solid boxes, the rest soft discs.
    constexpr engine::Color chip{0.12f, 0.11f, 0.1f, 1};
    for (int i = 0; i < burst.count; ++i) {
        const engine::Particle p = burst.particle(i, age, variation);
        if (p.size <= 0) continue;
        const engine::Vec3 at = place + p.offset;
        if (burst.kind == engine::ParticleKind::Debris) {
            const engine::Vec3 size{p.size, p.size * 0.5f, p.size * 0.8f};
            items_.push_back({engine::MeshShape::Box,
                              Mat4::placement(at, engine::Quat::fromEuler({p.spin, p.spin * 0.7f, 0}), size), chip});
        } else if (particles_.size() < ParticleRenderer::maxParticles) {
            particles_.push_back({at, p.colour, p.size, burst.kind == engine::ParticleKind::Fire});
        }
    }
}

void SceneView::addGlow(const GlowItem& glow) {
    if (glows_.size() < Renderer::maxGlows) glows_.push_back(glow);
}

void SceneView::addLensFlare() {
    const engine::Vec3 forward = camera_.rotation * engine::Vec3::forward();
    const float facing = engine::dot(forward, lighting_.towardsSun);
    if (facing < 0.35f) return;
    // Discs on the line from the sun through the middle of the view, brighter the straighter one looks;
    // just before the camera, so that nothing in the scene hides them.
    constexpr float distance = 4;
    const engine::Vec3 sun = camera_.position + lighting_.towardsSun * distance;
    const engine::Vec3 middle = camera_.position + forward * distance;
    struct Disc {
        float along, size, strength;
        engine::Color colour;
    };
    static constexpr Disc discs[] = {
        {0.0f, 1.4f, 1.4f, {1, 0.92f, 0.75f, 1}},
        {0.55f, 0.5f, 0.7f, {1, 0.6f, 0.3f, 1}},
        {1.2f, 0.35f, 0.6f, {0.5f, 0.8f, 1, 1}},
        {1.7f, 0.8f, 0.4f, {0.6f, 1, 0.6f, 1}},
    };
    const float strength = std::sqrt((facing - 0.35f) / 0.65f);
    for (const Disc& disc : discs)
        addGlow({engine::lerp(sun, middle, disc.along), disc.colour, disc.strength * strength, disc.size});
}

bool SceneView::gatherCamera(const engine::Engine& engine) {
    const engine::Camera* camera = engine::Camera::main(engine);
    if (!camera) return false;
    const engine::Transform& placement = camera->transform();
    camera_ = {placement.position(), placement.rotation(), camera->fieldOfView, camera->nearClip, camera->farClip,
               camera->nearRange};
    // The camera's background is the colour of the haze at the horizon; the sky deepens above it.
    const engine::Color horizon = camera->backgroundColor;
    lighting_.horizonColour = horizon;
    lighting_.zenithColour = {horizon.r * 0.55f, horizon.g * 0.7f, std::min(1.0f, horizon.b * 1.05f), 1};
    lighting_.fogEnd = std::min(daylight.fogEnd, camera->farClip * 0.95f);
    lighting_.fogStart = std::min(daylight.fogStart, lighting_.fogEnd * 0.5f);
    return true;
}

}  // namespace desktop
