/*
 * Draws a frame from plain lists of items and glows, holding the GL objects and scratch vectors
 * that are reused from frame to frame. prepareMeshes() culls the items, picks a mesh for each,
 * sorts them and writes instances_ and batches_, where each batch is a contiguous range of
 * instances. drawMeshes() then walks the opaque batches and, after the sky, the see-through ones,
 * pointing the vertex array at each batch's range. Glows come last, as quads built on the CPU.
 * Each pass sets most of the GL state it needs, but some carries over, so the order of calls in
 * draw() matters.
 */
#include "desktop/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "desktop/FarMesh.hpp"
#include "desktop/Frustum.hpp"
#include "desktop/MeshFactory.hpp"
#include "desktop/Shaders.hpp"
#include "desktop/VertexAttribute.hpp"

namespace desktop {

namespace {

void setColour3(GLint location, const engine::Color& c) { glUniform3f(location, c.r, c.g, c.b); }
void setVector(GLint location, engine::Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
// The engine's world is left-handed and OpenGL's right-handed, so faces that the engine sees
// counter-clockwise from outside arrive clockwise.
constexpr GLenum outsideWinding = GL_CW;
// A see-through mesh is drawn after the opaque ones, in the order given.
bool seeThrough(const DrawItem& item) { return item.colour.a < 0.999f; }

// The ball around the unit box placed by `model`: how far its centre is from `point`, and half its diagonal.
struct Reach {
    float distance, radius;
    // How close any of the box may come to the point.
    float nearest() const { return std::max(0.0f, distance - radius); }
};
// Columns 0 to 2 are the box's edges in the world and column 3 its centre. For perpendicular edges
// the diagonal is the root of their summed squares: edges of 2, 3 and 6 give sqrt(49) = 7, so a
// radius of 3.5.
Reach reachOf(const Mat4& model, engine::Vec3 point) {
    const auto column = [&](int c) { return engine::Vec3{model.at(0, c), model.at(1, c), model.at(2, c)}; };
    return {engine::distance(column(3), point),
            0.5f * std::sqrt(column(0).lengthSquared() + column(1).lengthSquared() + column(2).lengthSquared())};
}

}  // namespace

Renderer::Renderer(float farDetailShare)
    : farDetailShare_(farDetailShare),
      lit_(shaders::lit),
      litNearRange_(shaders::litNearRange),
      skyShader_(shaders::sky),
      glowShader_(shaders::glow) {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const auto shape = static_cast<engine::MeshShape>(i);
        const MeshData mesh = MeshFactory::build(shape);
        const MeshData far = farVersion(shape);
        // A slot left null tells meshFor() that the shape has no lighter mesh and keeps its full
        // one at any distance.
        if (!far.indices.empty()) farMeshes_[i] = std::make_unique<MeshBuffer>(far);
        meshes_[i] = std::make_unique<MeshBuffer>(mesh);
    }
    glGenVertexArrays(1, &emptyVertexArray_);
    createGlowBuffers();
    createGeometryBuffers();
    // Last, because it attaches the instance attributes to the vertex arrays of the meshes and of
    // the shared geometry, which must exist by then.
    createInstanceBuffer();

    const ShaderProgram& s = skyShader_;
    sky_ = {s.uniform("cameraRight"),   s.uniform("cameraUp"),     s.uniform("cameraForward"),
            s.uniform("halfExtent"),    s.uniform("horizonColour"), s.uniform("zenithColour"),
            s.uniform("towardsSun"),    s.uniform("sunColour")};
    glow_ = {glowShader_.uniform("view"), glowShader_.uniform("projection"), glowShader_.uniform("fogRange")};
}

// The locations are listed by position and must follow the order of LitUniforms. Each program
// looks up its own, since the same name may have a different location in another program.
Renderer::LitProgram::LitProgram(const ShaderSource& source) : program(source) {
    const ShaderProgram& l = program;
    uniforms = {l.uniform("viewProjection"), l.uniform("towardsSun"),     l.uniform("sunColour"),
                l.uniform("ambientSky"),     l.uniform("ambientGround"),  l.uniform("cameraPosition"),
                l.uniform("fogColour"),      l.uniform("fogRange"),       l.uniform("nearRange")};
}

// Uniform values belong to a program and glUniform writes to the one in use, so program.use()
// comes first, and each of the two lit programs needs its own full set every frame.
void Renderer::LitProgram::use(const Frame& frame, const CameraView& camera, const SceneLighting& lighting) const {
    program.use();
    const LitUniforms& u = uniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, frame.viewProjection.m.data());
    setVector(u.towardsSun, lighting.towardsSun);
    setColour3(u.sunColour, lighting.sunColour);
    setColour3(u.ambientSky, lighting.ambientSky);
    setColour3(u.ambientGround, lighting.ambientGround);
    setVector(u.cameraPosition, camera.position);
    setColour3(u.fogColour, lighting.horizonColour);
    glUniform2f(u.fogRange, lighting.fogStart, lighting.fogEnd);
    glUniform1f(u.nearRange, camera.nearRange);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &geometryIndices_);
    glDeleteBuffers(1, &geometryVertices_);
    glDeleteVertexArrays(1, &geometryVertexArray_);
    glDeleteBuffers(1, &glowIndices_);
    glDeleteBuffers(1, &glowVertices_);
    glDeleteVertexArrays(1, &glowVertexArray_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void Renderer::createGlowBuffers() {
    glowScratch_.reserve(maxGlows * 4);
    glGenVertexArrays(1, &glowVertexArray_);
    glBindVertexArray(glowVertexArray_);
    glGenBuffers(1, &glowVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, glowVertices_);
    // Room for every glow drawGlows() may keep: 1024 * 4 = 4096 vertices. The later
    // glBufferSubData calls cannot enlarge it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(maxGlows * 4 * sizeof(GlowVertex)), nullptr, GL_STREAM_DRAW);
    glowIndices_ = quadIndexBuffer(maxGlows);
    constexpr GLsizei stride = sizeof(GlowVertex);
    vertexAttribute(0, 3, GL_FLOAT, stride, offsetof(GlowVertex, centre));
    vertexAttribute(1, 2, GL_FLOAT, stride, offsetof(GlowVertex, corner));
    vertexAttribute(2, 4, GL_FLOAT, stride, offsetof(GlowVertex, colour));
    vertexAttribute(3, 1, GL_FLOAT, stride, offsetof(GlowVertex, size));
    glBindVertexArray(0);
}

void Renderer::createGeometryBuffers() {
    glGenVertexArrays(1, &geometryVertexArray_);
    glBindVertexArray(geometryVertexArray_);
    glGenBuffers(1, &geometryVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, geometryVertices_);
    glGenBuffers(1, &geometryIndices_);
    // The vertex array remembers this binding, so bindGeometry() reaches the index buffer just by
    // binding the array. No storage is given here; bindGeometry() allocates it for each upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometryIndices_);
    meshVertexAttributes();
    glBindVertexArray(0);
}

void Renderer::createInstanceBuffer() {
    // Starting capacities, not limits: a larger scene makes the vectors grow.
    instances_.reserve(4096);
    opaqueInView_.reserve(4096);
    transparentInView_.reserve(1024);
    batches_.reserve(1024);
    glGenBuffers(1, &instanceBuffer_);
    // Every vertex array the lit shader draws from reads its instance attributes from this buffer.
    const auto attach = [&] {
        pointInstances(0);
        // Locations 4 to 12 advance once per instance, the lower ones once per vertex. The
        // divisors stay with the vertex array, so they are set once, while pointInstances() moves
        // the pointers for each batch.
        for (GLuint location = 4; location <= 12; ++location) glVertexAttribDivisor(location, 1);
    };
    for (const auto* list : {&meshes_, &farMeshes_}) {
        for (const auto& mesh : *list) {
            if (!mesh) continue;
            mesh->bind();
            attach();
        }
    }
    glBindVertexArray(geometryVertexArray_);
    attach();
    glBindVertexArray(0);
}

// glDrawElementsInstanced counts instances from 0, so a batch's start goes into the attribute
// offsets instead. An instance is 16 + 9 + 4 + 1 = 30 floats, 120 bytes, so a batch with `first`
// 10 starts at byte 1200. The vertex array to change must already be bound.
void Renderer::pointInstances(int first) {
    constexpr GLsizei stride = sizeof(MeshInstance);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix attribute takes one location per column: the model fills 4 to 7 and the normal
    // matrix 8 to 10. The model's column 2 is at location 6, 32 bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column)
        vertexAttribute(4 + column, 4, GL_FLOAT, stride, base + offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        vertexAttribute(8 + column, 3, GL_FLOAT, stride,
                        base + offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float));
    vertexAttribute(11, 4, GL_FLOAT, stride, base + offsetof(MeshInstance, colour));
    vertexAttribute(12, 1, GL_FLOAT, stride, base + offsetof(MeshInstance, emissive));
}

// The buffers are shared, so each upload replaces the last and must be drawn before the next. The
// vertex array is left bound for pointInstances() and the draw call.
void Renderer::bindGeometry(const engine::MeshGeometry& geometry) {
    geometryScratch_.clear();
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        const engine::Vec3 p = geometry.vertices[i];
        // Vertices beyond the end of the normals list point straight up instead of reading past
        // it.
        const engine::Vec3 n = i < geometry.normals.size() ? geometry.normals[i] : engine::Vec3::up();
        geometryScratch_.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {1, 1, 1}, 1});
    }
    glBindVertexArray(geometryVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, geometryVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometryScratch_.size() * sizeof(MeshVertex)),
                 geometryScratch_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.triangles.size() * sizeof(std::uint16_t)),
                 geometry.triangles.data(), GL_STREAM_DRAW);
}

void Renderer::draw(const CameraView& camera, const SceneLighting& lighting, std::span<const DrawItem> items,
                    std::span<const GlowItem> glows, int width, int height) {
    // A window without height would divide by zero; it gets a square aspect instead.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    Frame frame;
    frame.view = Mat4::view(camera.position, camera.rotation);
    frame.projection = Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
    frame.viewProjection = frame.projection * frame.view;

    glViewport(0, 0, width, height);
    // glClear obeys the depth mask: with writes off, the last frame's depth would stay.
    glDepthMask(GL_TRUE);
    glClearColor(lighting.horizonColour.r, lighting.horizonColour.g, lighting.horizonColour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    prepareMeshes(frame, camera, lighting, items);
    // Opaque batches come first: with 12 batches and opaqueBatches_ at 9, the first pass draws 0
    // to 8 and the second 9 to 11.
    const std::span<const Batch> batches = batches_;
    drawMeshes(frame, camera, lighting, batches.first(opaqueBatches_), false);
    // Behind everything opaque, so that llvmpipe shades only the sky that shows.
    drawSky(camera, lighting, aspect);
    drawMeshes(frame, camera, lighting, batches.subspan(opaqueBatches_), true);
    drawGlows(frame, camera, lighting, glows);
    glBindVertexArray(0);
}

void Renderer::drawSky(const CameraView& camera, const SceneLighting& lighting, float aspect) {
    // At the far end of the depth range, where nothing opaque was drawn.
    glEnable(GL_DEPTH_TEST);
    // Depth was cleared to the far end, so the sky has to pass on equal depth; GL_LESS would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyShader_.use();
    // Dividing by 360 converts degrees to radians and halves the angle at once: 60 degrees gives
    // tan(30°) = 0.577, and at 16:9 a half extent of about 1.026 by 0.577.
    const float tanHalf = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    setVector(sky_.cameraRight, camera.rotation * engine::Vec3::right());
    setVector(sky_.cameraUp, camera.rotation * engine::Vec3::up());
    setVector(sky_.cameraForward, camera.rotation * engine::Vec3::forward());
    glUniform2f(sky_.halfExtent, tanHalf * aspect, tanHalf);
    setColour3(sky_.horizonColour, lighting.horizonColour);
    setColour3(sky_.zenithColour, lighting.zenithColour);
    setVector(sky_.towardsSun, lighting.towardsSun);
    setColour3(sky_.sunColour, lighting.sunColour);
    // The array has no attributes, so the shader makes the triangle's three corners itself, but a
    // core profile still demands a bound vertex array.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void Renderer::prepareMeshes(const Frame& frame, const CameraView& camera, const SceneLighting& lighting,
                             std::span<const DrawItem> items) {
    const Frustum view(frame.viewProjection);
    // An item this many times its radius away spans less than farDetailShare_ of the screen's height.
    const float tanHalf = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    // A ball spans about radius / (distance * tanHalf) of the height. At 60 degrees and a share of
    // 0.06 the factor is 1 / (0.577 * 0.06) = 28.9, so an item of radius 2 changes mesh beyond
    // about 58. Infinity means that distance is never passed.
    const float smallAt = farDetailShare_ > 0 ? 1 / (tanHalf * farDetailShare_) : std::numeric_limits<float>::infinity();
    opaqueInView_.clear();
    transparentInView_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        std::vector<Shown>& pass = seeThrough(item) ? transparentInView_ : opaqueInView_;
        // An item's own geometry can lie anywhere: it is always drawn, after the generated meshes.
        if (item.geometry) {
            // Full meshes rank from 0 to size - 1 and lighter ones from size to 2 * size - 1, so 2
            // * size sorts after both. Its distance is not measured, so with a near range set it
            // is assumed to reach inside.
            pass.push_back({std::numeric_limits<float>::max(), static_cast<int>(i), 2 * static_cast<int>(meshes_.size()),
                            nullptr, camera.nearRange > 0});
            continue;
        }
        const Reach reach = reachOf(item.model, camera.position);
        if (!shows(view, lighting, item, reach.nearest())) continue;
        const auto [buffer, rank] = meshFor(item, reach.distance, reach.radius, smallAt);
        pass.push_back({reach.nearest(), static_cast<int>(i), rank, buffer, reach.nearest() < camera.nearRange});
    }
    // Opaque meshes grouped by mesh, nearest first within each, so that the depth test turns away the
    // hidden pixels of those behind before they are shaded; those within the near range after the
    // rest; see-through ones in the order given.
    std::sort(opaqueInView_.begin(), opaqueInView_.end(), [](const Shown& a, const Shown& b) {
        // Comparing this flag first splits the opaque pass into two blocks, so drawMeshes()
        // changes program at most once in it.
        if (a.nearRange != b.nearRange) return b.nearRange;
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.nearest < b.nearest;
    });
    instances_.clear();
    batches_.clear();
    passStart_ = 0;
    int far = 0;
    for (const std::vector<Shown>* pass : {&opaqueInView_, &transparentInView_}) {
        // Runs as the see-through pass begins, even if that is empty. Moving passStart_ here stops
        // addBatch() from joining a see-through item to the last opaque batch.
        if (pass == &transparentInView_) opaqueBatches_ = passStart_ = batches_.size();
        for (const Shown& shown : *pass) {
            addBatch(items[shown.item], shown);
            // Own geometry also ranks above the full meshes; its null buffer keeps it out of the
            // count.
            far += shown.mesh >= static_cast<int>(meshes_.size()) && shown.buffer;
        }
    }

    // Both passes go up in one upload, before any drawing, since every batch reads its range from
    // this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), instances_.data(),
                 GL_STREAM_DRAW);
    stats_ = {static_cast<int>(items.size()), static_cast<int>(instances_.size()), static_cast<int>(batches_.size()), far};
}

// `nearest` comes from the ball around the box and may be smaller than the real distance, so the
// fog test errs towards drawing.
bool Renderer::shows(const Frustum& view, const SceneLighting& lighting, const DrawItem& item, float nearest) {
    // All of it at or past the fog's end is drawn in the fog's colour alone.
    if (nearest >= lighting.fogEnd) return false;
    return view.mayShowUnitBox(item.model);
}

std::pair<const MeshBuffer*, int> Renderer::meshFor(const DrawItem& item, float distance, float radius,
                                                    float smallAt) const {
    const auto shape = static_cast<std::size_t>(item.shape);
    // Measured to the item's centre, not its nearest point. A lighter mesh gets a rank of its own,
    // so that it sorts and batches apart from the full one.
    if (farMeshes_[shape] && distance > radius * smallAt)
        return {farMeshes_[shape].get(), static_cast<int>(meshes_.size() + shape)};
    return {meshes_[shape].get(), static_cast<int>(shape)};
}

// Instances and batches are appended in step, which keeps each batch's range contiguous: meshes A,
// A, B give one batch with first 0 and count 2, then one with first 2 and count 1.
void Renderer::addBatch(const DrawItem& item, const Shown& shown) {
    MeshInstance instance;
    std::copy(item.model.m.begin(), item.model.m.end(), instance.model);
    // Under uneven scaling the model matrix would tilt normals off their surfaces, hence a matrix
    // of their own.
    const std::array<float, 9> normals = item.model.normalMatrix();
    std::copy(normals.begin(), normals.end(), instance.normalMatrix);
    instance.colour[0] = item.colour.r;
    instance.colour[1] = item.colour.g;
    instance.colour[2] = item.colour.b;
    instance.colour[3] = item.colour.a;
    instance.emissive = item.emissive ? 1.0f : 0.0f;
    instances_.push_back(instance);

    // A run of one mesh joins the batch before it, but never across from the opaque ones.
    const Batch* last = batches_.size() > passStart_ ? &batches_.back() : nullptr;
    // Own geometry has a null buffer and never joins: two such items would look alike here, and
    // the second would be drawn with the first one's geometry.
    if (shown.buffer && last && last->buffer == shown.buffer && last->nearRange == shown.nearRange) {
        ++batches_.back().count;
    } else {
        batches_.push_back({shown.buffer, item.geometry, static_cast<int>(instances_.size()) - 1, 1, shown.nearRange});
    }
}

void Renderer::drawMeshes(const Frame& frame, const CameraView& camera, const SceneLighting& lighting,
                          std::span<const Batch> batches, bool transparentPass) {
    if (batches.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(outsideWinding);
    if (transparentPass) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still hidden by opaque ones, but must not hide other
        // see-through surfaces or glows drawn later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const LitProgram* inUse = nullptr;
    for (const Batch& batch : batches) {
        const LitProgram& program = batch.nearRange ? litNearRange_ : lit_;
        // Null at the start of each pass, so the first batch sets this frame's uniforms and takes
        // over from the sky's program.
        if (inUse != &program) program.use(frame, camera, lighting);
        inUse = &program;
        if (batch.geometry) {
            bindGeometry(*batch.geometry);
            pointInstances(batch.first);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.geometry->triangles.size()),
                                    GL_UNSIGNED_SHORT, nullptr, batch.count);
        } else {
            // Bound before pointInstances(), which changes whichever vertex array is current.
            batch.buffer->bind();
            pointInstances(batch.first);
            batch.buffer->draw(batch.count);
        }
    }
    glDepthMask(GL_TRUE);
}

void Renderer::drawGlows(const Frame& frame, const CameraView& camera, const SceneLighting& lighting,
                         std::span<const GlowItem> glows) {
    glowScratch_.clear();
    const Frustum view(frame.viewProjection);
    static constexpr float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The cap applies to the list as given, before culling, so glows skipped below still use up
    // places.
    for (const GlowItem& glow : glows.first(std::min(glows.size(), maxGlows))) {
        if (glow.intensity <= 0) continue;
        // Past the fog's end a glow adds nothing. Its disc reaches `size` across and half that towards the camera.
        if (engine::distance(glow.position, camera.position) >= lighting.fogEnd) continue;
        // A square around that disc has its corners sqrt(2) sizes out; with half a size towards
        // the camera they lie sqrt(2 + 0.25) = 1.5 sizes away. A glow of 0.6 is tested as a ball
        // of 0.9.
        if (!view.mayShowBall(glow.position, glow.size * 1.5f)) continue;
        for (const auto& corner : corners) {
            glowScratch_.push_back({{glow.position.x, glow.position.y, glow.position.z},
                                    {corner[0], corner[1]},
                                    {glow.colour.r, glow.colour.g, glow.colour.b, glow.intensity},
                                    glow.size});
        }
    }
    if (glowScratch_.empty()) return;
    // The depth function is not set here; GL_LEQUAL carries over from the passes before.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Plain addition gives the same sum in any order, so glows need no sorting.
    glBlendFunc(GL_ONE, GL_ONE);
    glowShader_.use();
    glUniformMatrix4fv(glow_.view, 1, GL_FALSE, frame.view.m.data());
    glUniformMatrix4fv(glow_.projection, 1, GL_FALSE, frame.projection.m.data());
    glUniform2f(glow_.fogRange, lighting.fogStart, lighting.fogEnd);
    glBindVertexArray(glowVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, glowVertices_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(glowScratch_.size() * sizeof(GlowVertex)),
                    glowScratch_.data());
    // Four vertices make a quad of six indices: 5 glows are 20 vertices and 30 indices. At the cap
    // the highest index is 4095, well within 16 bits.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(glowScratch_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace desktop
