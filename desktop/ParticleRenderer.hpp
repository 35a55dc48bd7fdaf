#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <epoxy/gl.h>

#include "desktop/Renderer.hpp"
#include "desktop/ShaderProgram.hpp"

namespace desktop {

/// One particle to draw: a soft disc facing the camera, `size` across, added to what is behind it
/// (fire: additive) or laid over it by its alpha (smoke).
struct ParticleItem {
    engine::Vec3 position;
    engine::Color colour;
    float size = 1;
    bool additive = true;
};

/// Draws particles over a scene the Renderer has drawn, testing against its depth: smoke first,
/// farthest first, then fire added on top.
class ParticleRenderer {
public:
    static constexpr std::size_t maxParticles = 2048;

    /// Compiles the shader and makes the buffers; throws ShaderError.
    ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    void draw(const CameraView& camera, const SceneLighting& lighting, std::span<const ParticleItem> particles, int width,
              int height);

private:
    struct Vertex {
        float centre[3];
        float corner[2];
        float colour[4];
        float size;
    };
    /// Fills the vertices of one blending's particles; their count.
    std::size_t fill(const CameraView& camera, std::span<const ParticleItem> particles, bool additive);
    void drawRun(std::size_t count);

    ShaderProgram shader_;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::vector<Vertex> scratch_;
    std::vector<std::pair<float, int>> order_;
    struct Uniforms {
        GLint view, projection, fogRange, additive, fogColour, light;
    } uniforms_{};
};

}  // namespace desktop
