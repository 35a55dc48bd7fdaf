/*
 * Expands particles on the CPU into quads of four vertices each and draws them in two blended
 * passes over whatever depth is already in the target. For each pass fill() picks, orders and
 * expands the matching particles into scratch_, then drawRun() uploads scratch_ and draws it. Both
 * passes reuse the same scratch_ and vertex buffer, so a fill must be drawn before the next one
 * starts. The vertex buffer has a fixed size, and the cap in fill() keeps each pass within it.
 */
#include "desktop/ParticleRenderer.hpp"

#include <algorithm>
#include <cstdint>

#include "desktop/Shaders.hpp"
#include "desktop/VertexAttribute.hpp"

namespace desktop {

ParticleRenderer::ParticleRenderer() : shader_(shaders::particle) {
    scratch_.reserve(maxParticles * 4);
    order_.reserve(maxParticles);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(maxParticles * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    // Made while vertexArray_ is bound: drawRun() binds no index buffer itself and relies on the
    // one the array remembers.
    indices_ = quadIndexBuffer(maxParticles);
    constexpr GLsizei stride = sizeof(Vertex);
    vertexAttribute(0, 3, GL_FLOAT, stride, offsetof(Vertex, centre));
    vertexAttribute(1, 2, GL_FLOAT, stride, offsetof(Vertex, corner));
    vertexAttribute(2, 4, GL_FLOAT, stride, offsetof(Vertex, colour));
    vertexAttribute(3, 1, GL_FLOAT, stride, offsetof(Vertex, size));
    glBindVertexArray(0);
    // Filled by position, so the order must match the members of Uniforms; all are GLint, so the
    // compiler would not notice a swap.
    uniforms_ = {shader_.uniform("view"),     shader_.uniform("projection"), shader_.uniform("fogRange"),
                 shader_.uniform("additive"), shader_.uniform("fogColour"),  shader_.uniform("light")};
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void ParticleRenderer::draw(const CameraView& camera, const SceneLighting& lighting,
                            std::span<const ParticleItem> particles, int width, int height) {
    if (particles.empty()) return;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Mat4 view = Mat4::view(camera.position, camera.rotation);
    const Mat4 projection = Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Tested against the scene's depth but not written, so that one quad cannot cut holes in those
    // drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    shader_.use();
    glUniformMatrix4fv(uniforms_.view, 1, GL_FALSE, view.m.data());
    glUniformMatrix4fv(uniforms_.projection, 1, GL_FALSE, projection.m.data());
    glUniform2f(uniforms_.fogRange, lighting.fogStart, lighting.fogEnd);
    glUniform3f(uniforms_.fogColour, lighting.horizonColour.r, lighting.horizonColour.g, lighting.horizonColour.b);
    // Smoke is lit by the sky and half the sun, so that it darkens at night.
    const auto lit = [&](float sky, float sun) { return std::min(1.0f, sky + sun * 0.5f); };
    // With SceneLighting's defaults red comes to 0.42 + 1.0 * 0.5 = 0.92; brighter sums stop at 1.
    glUniform3f(uniforms_.light, lit(lighting.ambientSky.r, lighting.sunColour.r), lit(lighting.ambientSky.g, lighting.sunColour.g),
                lit(lighting.ambientSky.b, lighting.sunColour.b));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(uniforms_.additive, 0);
    drawRun(fill(camera, particles, false));
    // Added after the smoke, so that smoke laid on later does not dim the fire.
    glBlendFunc(GL_ONE, GL_ONE);
    glUniform1f(uniforms_.additive, 1);
    drawRun(fill(camera, particles, true));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

std::size_t ParticleRenderer::fill(const CameraView& camera, std::span<const ParticleItem> particles, bool additive) {
    order_.clear();
    // The cap counts only the particles kept for this pass and takes them in the order given, not
    // nearest first: past 2048 the later ones are dropped.
    for (std::size_t i = 0; i < particles.size() && order_.size() < maxParticles; ++i) {
        const ParticleItem& p = particles[i];
        if (p.additive != additive || p.size <= 0 || p.colour.a <= 0) continue;
        order_.emplace_back(engine::distance(p.position, camera.position), static_cast<int>(i));
    }
    // Laid over each other, the farthest go first; added light needs no order.
    if (!additive) std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    scratch_.clear();
    static constexpr float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& [distance, index] : order_) {
        const ParticleItem& p = particles[static_cast<std::size_t>(index)];
        for (const auto& corner : corners)
            scratch_.push_back({{p.position.x, p.position.y, p.position.z},
                                {corner[0], corner[1]},
                                {p.colour.r, p.colour.g, p.colour.b, p.colour.a},
                                p.size});
    }
    return order_.size();
}

// Expects draw() to have bound the vertex array and GL_ARRAY_BUFFER, and `count` to be particles,
// not vertices: 3 particles upload 12 vertices and draw 18 indices.
void ParticleRenderer::drawRun(std::size_t count) {
    if (count == 0) return;
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace desktop
