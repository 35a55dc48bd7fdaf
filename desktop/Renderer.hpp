#pragma once

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "desktop/Mat4.hpp"
#include "desktop/MeshBuffer.hpp"
#include "desktop/ShaderProgram.hpp"
#include "engine/Color.hpp"
#include "engine/scene/Mesh.hpp"

namespace desktop {

class Frustum;

/// Where the scene is seen from.
struct CameraView {
    engine::Vec3 position;
    engine::Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float nearRange = 0;  // surfaces closer than this thin out, gone at half of it; 0 keeps them all
};

/// The sun, the sky and the fog that hides the end of the world.
struct SceneLighting {
    engine::Vec3 towardsSun = engine::Vec3{0.35f, 0.8f, -0.45f}.normalized();
    engine::Color sunColour{1.0f, 0.95f, 0.85f, 1};
    engine::Color horizonColour{0.72f, 0.8f, 0.88f, 1};  // also the fog's colour
    engine::Color zenithColour{0.3f, 0.5f, 0.82f, 1};
    engine::Color ambientSky{0.42f, 0.47f, 0.55f, 1};
    engine::Color ambientGround{0.22f, 0.21f, 0.2f, 1};
    float fogStart = 60;
    float fogEnd = 400;
};

/// One mesh to draw: a generated shape placed by `model`, in `colour`; or, when `geometry` is set
/// (valid for the frame being drawn), that geometry instead of the shape.
struct DrawItem {
    engine::MeshShape shape = engine::MeshShape::Box;
    Mat4 model;
    engine::Color colour;
    bool emissive = false;
    const engine::MeshGeometry* geometry = nullptr;
};

/// A lamp's glow: an additive disc facing the camera, as bright as its light.
struct GlowItem {
    engine::Vec3 position;
    engine::Color colour;
    float intensity = 1;
    float size = 0.6f;  // radius in metres
};

/// What the last frame drew.
struct RenderStats {
    int meshesLoaded = 0;    // items handed in
    int meshesDrawn = 0;     // of those, the ones in view
    int meshDrawCalls = 0;   // one per run of the same mesh
    int farMeshesDrawn = 0;  // of those drawn, the ones small enough on the screen for their lighter mesh
};

/// Draws the 3D scene: lit opaque meshes with fog, the sky behind them, see-through meshes, then
/// lamp glows. Meshes and glows out of the camera's view or wholly in the fog are left out, and the
/// rest drawn with one instanced call per mesh (opaque ones grouped by mesh and nearest first,
/// see-through ones in the order given, each run of the same mesh together). Vehicles and round shapes
/// small on the screen take lighter meshes (see farVersion).
class Renderer {
public:
    static constexpr std::size_t maxGlows = 1024;
    /// A mesh with a lighter version takes it when it spans less than this share of the screen's height.
    static constexpr float defaultFarDetailShare = 0.06f;

    /// Compiles the shaders and uploads every generated mesh; throws ShaderError. A `farDetailShare`
    /// of 0 keeps every mesh's full version.
    explicit Renderer(float farDetailShare = defaultFarDetailShare);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void draw(const CameraView& camera, const SceneLighting& lighting, std::span<const DrawItem> items,
              std::span<const GlowItem> glows, int width, int height);

    const MeshBuffer& mesh(engine::MeshShape shape) const { return *meshes_[static_cast<std::size_t>(shape)]; }
    const RenderStats& stats() const { return stats_; }

private:
    struct GlowVertex {
        float centre[3];
        float corner[2];
        float colour[4];
        float size;
    };
    struct Frame {
        Mat4 view, projection, viewProjection;
    };
    /// One mesh's placement and colour, as the lit shader reads it per instance.
    struct MeshInstance {
        float model[16];
        float normalMatrix[9];
        float colour[4];
        float emissive;
    };
    /// Instances drawn with one call: of one generated mesh, or of one item's own geometry.
    struct Batch {
        const MeshBuffer* buffer;
        const engine::MeshGeometry* geometry;
        int first, count;
        bool nearRange;  // some of it may come within the camera's near range
    };

    void drawSky(const CameraView& camera, const SceneLighting& lighting, float aspect);
    /// An item in view, and where it goes in the drawing order.
    struct Shown {
        float nearest;  // how close any of it may come to the camera
        int item;
        int mesh;       // its mesh's rank in the opaque pass
        const MeshBuffer* buffer;  // null for the item's own geometry
        bool nearRange;            // it may come within the camera's near range
    };

    /// Sorts the items in view into batches and uploads their instances.
    void prepareMeshes(const Frame& frame, const CameraView& camera, const SceneLighting& lighting,
                       std::span<const DrawItem> items);
    /// Whether a generated mesh `nearest` from the camera may show: in view, not wholly in the fog.
    static bool shows(const Frustum& view, const SceneLighting& lighting, const DrawItem& item, float nearest);
    /// The shape's mesh, or its lighter one for an item of `radius` as far as `distance` when that
    /// is small on the screen; also its rank in the opaque pass.
    std::pair<const MeshBuffer*, int> meshFor(const DrawItem& item, float distance, float radius, float smallAt) const;
    void addBatch(const DrawItem& item, const Shown& shown);
    void drawMeshes(const Frame& frame, const CameraView& camera, const SceneLighting& lighting,
                    std::span<const Batch> batches, bool transparentPass);
    /// Points the instance attributes of the bound vertex array at a batch's instances.
    void pointInstances(int first);
    void createInstanceBuffer();
    void drawGlows(const Frame& frame, const CameraView& camera, const SceneLighting& lighting,
                   std::span<const GlowItem> glows);
    void createGlowBuffers();

    float farDetailShare_;
    struct LitUniforms {
        GLint viewProjection, towardsSun, sunColour, ambientSky, ambientGround, cameraPosition, fogColour, fogRange, nearRange;
    };
    struct LitProgram {
        explicit LitProgram(const ShaderSource& source);
        /// Makes it the program in use, with the frame's uniforms.
        void use(const Frame& frame, const CameraView& camera, const SceneLighting& lighting) const;
        ShaderProgram program;
        LitUniforms uniforms;
    };
    LitProgram lit_;
    LitProgram litNearRange_;
    ShaderProgram skyShader_;
    ShaderProgram glowShader_;
    /// Uploads a moving geometry into the one stream buffer they share and binds it.
    void bindGeometry(const engine::MeshGeometry& geometry);
    void createGeometryBuffers();

    std::array<std::unique_ptr<MeshBuffer>, engine::meshShapeNames.size()> meshes_;
    std::array<std::unique_ptr<MeshBuffer>, engine::meshShapeNames.size()> farMeshes_;  // null where none
    GLuint geometryVertexArray_ = 0;
    GLuint geometryVertices_ = 0;
    GLuint geometryIndices_ = 0;
    std::vector<MeshVertex> geometryScratch_;
    GLuint emptyVertexArray_ = 0;
    GLuint glowVertexArray_ = 0;
    GLuint glowVertices_ = 0;
    GLuint glowIndices_ = 0;
    std::vector<GlowVertex> glowScratch_;
    GLuint instanceBuffer_ = 0;
    std::vector<MeshInstance> instances_;
    std::vector<Shown> opaqueInView_, transparentInView_;
    std::vector<Batch> batches_;
    std::size_t opaqueBatches_ = 0;
    std::size_t passStart_ = 0;  // the first batch of the pass being sorted
    RenderStats stats_;

    struct SkyUniforms {
        GLint cameraRight, cameraUp, cameraForward, halfExtent, horizonColour, zenithColour, towardsSun, sunColour;
    } sky_{};
    struct GlowUniforms {
        GLint view, projection, fogRange;
    } glow_{};
};

}  // namespace desktop
