/*
 * Builds a fixed chain of road pieces and keeps it under the camera by moving pieces from the back
 * to the front. At creation the length of each kind is measured first, because CreateRoads spaces
 * the pieces by those lengths. The list of pieces repeats the kinds in order, and `index` steps
 * through the kinds alongside it, so the length of a piece is found without storing it per piece.
 * Each frame AnimateRoads compares the pieces with the camera and, if one moved, the barrier is
 * set again at the new rear end.
 */
#include "game/traffic/KZ_RoadPooling.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Layers.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Mesh.hpp"
#include "game/shared/FailSoft.hpp"

namespace game {

const engine::ComponentType KZ_RoadPooling::Type = engine::ComponentType::of<KZ_RoadPooling>(
    "KZ_RoadPooling", {
                          engine::Method("CreateRoads", &KZ_RoadPooling::CreateRoads),
                          engine::Method("AnimateRoads", &KZ_RoadPooling::AnimateRoads),
                      });

namespace {

// Starts inside out, with min at the largest float and max at the lowest, so the first point added
// becomes both corners. Adding another Bounds requires that it already holds a point: an empty one
// would stretch this box over the whole float range.
struct Bounds {
    engine::Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max()};
    engine::Vec3 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::lowest()};

    void add(engine::Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void add(const Bounds& other) {
        add(other.min);
        add(other.max);
    }
};

/// Measures a piece as if its root stood at the origin unturned, without making a copy of it.
class PieceMeasure {
public:
    // The root's position and inverse rotation are taken once here, since they are applied to
    // every corner measured. Make a new object for each measurement, as the box and the found flag
    // are not reset.
    PieceMeasure(const engine::Object& root, int asphaltMask)
        : root_(root), rootPosition_(root.transform().position()),
          rootUnturn_(root.transform().rotation().inverse()), asphaltMask_(asphaltMask) {}

    /// Empty when the piece has no visible part.
    std::optional<Bounds> measure() {
        visit(root_);
        return found_ ? std::optional<Bounds>(box_) : std::nullopt;
    }

private:
    void visit(const engine::Object& object) {
        const bool isRoot = &object == &root_;
        // The root is measured even when it is switched off, because a template may be hidden. A
        // child that is switched off is left out together with everything below it.
        if (!isRoot && !object.activeSelf()) return;
        for (const auto& component : object.components()) {
            if (!component->type().isA(engine::Mesh::Type)) continue;
            const auto& mesh = static_cast<const engine::Mesh&>(*component);
            // The first mesh met starts the box whatever its layer, so a piece without asphalt
            // still gets a length. After that only meshes below the root on the asphalt layer
            // widen it, which keeps roadside scenery from making the piece seem longer. The layer
            // test is for equality, not overlap.
            if (!found_) {
                box_ = boundsOf(object, mesh);
                found_ = true;
            } else if (!isRoot && engine::Layers::mask(object.layer()) == asphaltMask_) {
                box_.add(boundsOf(object, mesh));
            }
        }
        for (const auto& child : object.children()) visit(*child);
    }

    Bounds boundsOf(const engine::Object& object, const engine::Mesh& mesh) const {
        engine::Vec3 half = mesh.size * 0.5f;
        if (mesh.shape == engine::MeshShape::Plane) half.y = 0;  // flat whatever its size says
        Bounds bounds;
        for (const float x : {-half.x, half.x})
            for (const float y : {-half.y, half.y})
                for (const float z : {-half.z, half.z}) {
                    // Each corner goes to world space and then back by the root's position and
                    // rotation only. A mesh on the root with size 20 along z and no scaling has
                    // corners at -10 and 10, hence a length of 20 however the root is turned.
                    const engine::Vec3 world = object.transform().transformPoint({x, y, z});
                    bounds.add(rootUnturn_ * (world - rootPosition_));
                }
        return bounds;
    }

    const engine::Object& root_;
    engine::Vec3 rootPosition_;
    engine::Quat rootUnturn_;
    int asphaltMask_;
    Bounds box_;
    bool found_ = false;
};

}  // namespace

void KZ_RoadPooling::describeFields(engine::FieldVisitor& v) {
    v("reference", reference);
    v("animateNow", animateNow);
    v("roadAmountInPool", roadAmountInPool, engine::Quantity::copies);
    v("roadLength", roadLength, engine::Quantity::size);
    v("asphaltLayer", asphaltLayer);
    v("roadObjects", roadObjects);
    v("roads", roads);
    v("roadWidth", roadWidth, engine::Quantity::size);
    v("index", index);
    v("roadEndBarrier", roadEndBarrier);
    v("roadEnd", roadEnd);
}

std::string KZ_RoadPooling::checkLoaded() {
    // CreateRoads follows every roadObject without testing it, so an empty entry has to be
    // reported here. An empty string means that nothing is wrong.
    for (std::size_t i = 0; i < roadObjects.size(); ++i) {
        if (!roadObjects[i].roadObject) return "roadObjects/" + std::to_string(i) + " has no roadObject";
    }
    if (roadAmountInPool < 0) return "roadAmountInPool must not be negative";
    return {};
}

void KZ_RoadPooling::onCreated() {
    findReference();
    // One slot per kind, replacing whatever was loaded. This must be complete before CreateRoads,
    // which reads the lengths to space the pieces.
    roadLength.assign(roadObjects.size(), 0.0f);
    for (int kind = 0; kind < kindCount(); ++kind) roadLength[kind] = GetRoadLength(kind);
    CreateRoads();
}

void KZ_RoadPooling::onStart() {
    // The camera may come after the road in the scene and so not have been live at creation.
    if (!reference) findReference();
}

void KZ_RoadPooling::findReference() {
    if (engine::Camera* camera = engine::Camera::main(engine())) reference = camera->object();
}

float KZ_RoadPooling::GetRoadLength(int roadIndex) const {
    // An unknown kind or an empty entry gives 0 silently, while a piece with nothing visible also
    // logs an error. A length of 0 puts the next piece at the same z as this one.
    if (roadIndex < 0 || roadIndex >= kindCount() || !roadObjects[roadIndex].roadObject) return 0.0f;
    const engine::Object& piece = *roadObjects[roadIndex].roadObject;
    const std::optional<Bounds> bounds = PieceMeasure(piece, asphaltLayer).measure();
    if (!bounds) {
        engine().log().error("road piece \"" + piece.name() + "\" has no visible part to measure its length by");
        return 0.0f;
    }
    return bounds->max.z - bounds->min.z;
}

void KZ_RoadPooling::CreateRoads() {
    engine::Object& allRoads = engine().createObject("All Roads");
    // Copies go on the outside and kinds on the inside, so the list runs 0, 1, 2, 0, 1, 2 and so
    // on. The stepping of `index` here and in AnimateRoads, and the modulo in placeBarrier, depend
    // on this order.
    for (int copy = 0; copy < roadAmountInPool; ++copy) {
        for (const RoadObjects& kind : roadObjects) {
            const engine::Transform& placement = kind.roadObject->transform();
            engine::Object& piece = engine().instantiate(*kind.roadObject, placement.position(), placement.rotation());
            piece.setParent(&allRoads, true);
            roads.emplace_back(piece);
        }
    }
    index = 0;
    for (std::size_t i = 0; i < roads.size(); ++i) {
        if (i > 0) {
            // `index` is the kind of piece i, so the piece before it is one kind back, wrapping to
            // the last. With lengths 20 and 30 and the first piece at z 0, the next ones land at
            // 20, 50 and 70. The first piece stays where its template stood.
            const int previousKind = index == 0 ? kindCount() - 1 : index - 1;
            const float previousZ = roads[i - 1]->transform().position().z;
            const engine::Vec3 own = roads[i]->transform().position();
            roads[i]->transform().setPosition({0.0f, own.y, previousZ + roadLength[previousKind]});
        }
        advanceIndex();
    }
    // Templates loaded from files are not in the scene; only scene objects used as templates are hidden.
    for (const RoadObjects& kind : roadObjects) {
        if (kind.roadObject->activeInHierarchy()) kind.roadObject->setActive(false);
    }
    // AnimateRoads starts from the current `index`, so it must be 0 when the list is next walked
    // from its first piece.
    index = 0;
    if (roadEndBarrier) roadEnd = engine().instantiate(*roadEndBarrier, &allRoads);
    placeBarrier();
}

void KZ_RoadPooling::onFrame() {
    if (animateNow) AnimateRoads();
}

void KZ_RoadPooling::AnimateRoads() {
    if (!sceneHas(*this, reference, "reference (the main camera)") || roads.empty()) return;
    const float cameraZ = reference->transform().position().z;
    const float chainPieces = static_cast<float>(roads.size());
    bool moved = false;
    for (const engine::Ref<engine::Object>& piece : roads) {
        const float length = roadLength[index];
        const engine::Vec3 at = piece->transform().position();
        // With one kind of length 20 in 10 copies, a piece at z 0 moves to 200 once the camera is
        // beyond 40. A piece moves at most once per call, so after a long camera jump the chain
        // catches up over several frames.
        if (cameraZ > at.z + 2.0f * length) {
            piece->transform().setPosition({0.0f, at.y, at.z + length * chainPieces});
            moved = true;
        }
        // Steps for pieces that stay put as well, or the lengths would no longer match the pieces.
        // The list holds whole rounds of kinds, so `index` is back at 0 after the loop.
        advanceIndex();
    }
    if (moved) placeBarrier();
}

void KZ_RoadPooling::placeBarrier() {
    if (!roadEnd || roads.empty()) return;
    float start = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < roads.size(); ++i) {
        if (!roads[i]) continue;
        const float length = roadLength[i % roadLength.size()];
        // A piece's position is taken as its middle, so its near edge lies half a length behind: a
        // rearmost piece of length 20 at z 0 puts the barrier at -10. The kind comes from i and
        // not from `index`, which is left undisturbed.
        start = std::min(start, roads[i]->transform().position().z - length * 0.5f);
    }
    const engine::Vec3 at = roadEnd->transform().position();
    roadEnd->transform().setPosition({at.x, at.y, start});
}

void KZ_RoadPooling::advanceIndex() {
    ++index;
    if (index >= kindCount()) index = 0;
}

}  // namespace game
