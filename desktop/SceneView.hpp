#pragma once

#include <vector>

#include "desktop/ParticleRenderer.hpp"
#include "desktop/Renderer.hpp"

namespace engine {
class Engine;
class ParticleBurst;
}

namespace desktop {

/// What the renderer needs from the engine's scene, gathered once per frame into lists that keep
/// their storage: every active mesh, every lamp as a glow, every particle burst, the sun and the main camera.
class SceneView {
public:
    SceneView();

    /// Reads the scene; false when there is no main camera to see it through.
    bool gather(const engine::Engine& engine);

    const CameraView& camera() const { return camera_; }
    const SceneLighting& lighting() const { return lighting_; }
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<GlowItem>& glows() const { return glows_; }
    const std::vector<ParticleItem>& particles() const { return particles_; }

private:
    /// False when there is no main camera.
    bool gatherCamera(const engine::Engine& engine);
    void addGlow(const GlowItem& glow);
    /// A burst's fire and smoke as particles, its debris as meshes.
    void addBurst(const engine::ParticleBurst& burst, engine::Vec3 place);
    void addLensFlare();

    CameraView camera_;
    SceneLighting lighting_;
    std::vector<DrawItem> items_;
    std::vector<GlowItem> glows_;
    std::vector<ParticleItem> particles_;
};

}  // namespace desktop
