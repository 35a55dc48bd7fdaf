#include "physics/internal/BulletScene.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "physics/internal/BulletConvert.hpp"
#include "physics/internal/LookAheadBroadphase.hpp"
#include "physics/internal/RoomySolver.hpp"
#include "physics/internal/SlidingBoxes.hpp"

namespace physics::internal {

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;

constexpr float defaultMargin = 0.04f;
constexpr float smallestHalfExtent = 1e-3f;

Vec3 absolute(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

std::unique_ptr<btBoxShape> makeBox(Vec3 size) {
    const Vec3 half = absolute(size) * 0.5f;
    const btVector3 extents(std::max(half.x, smallestHalfExtent), std::max(half.y, smallestHalfExtent),
                            std::max(half.z, smallestHalfExtent));
    auto box = std::make_unique<btBoxShape>(extents);
    // Bullet keeps the margin inside the box: a thin box (a bullet) needs a thinner margin.
    box->setMargin(std::min(defaultMargin, 0.5f * extents[extents.minAxis()]));
    return box;
}

/// A point of `object` and its rotation in the coordinates of its ancestor `ancestor`, from local
/// placements only, so far from the origin the result is as exact as near it.
void placeIn(const Object& object, const Object& ancestor, Vec3& point, Quat& rotation) {
    rotation = Quat::identity();
    for (const Object* o = &object; o && o != &ancestor; o = o->parent()) {
        const engine::Transform& t = o->transform();
        point = t.localPosition() + t.localRotation() * engine::scale(t.localScale(), point);
        rotation = t.localRotation() * rotation;
    }
}

/// Bullet damping for a per-second drag applied at the fixed step as v *= 1 - drag * step.
btScalar dampingFor(float drag) {
    if (drag <= 0) return 0;
    const float kept = std::max(0.0f, 1.0f - drag * engine::Engine::fixedStep);
    return 1.0f - std::pow(kept, 1.0f / engine::Engine::fixedStep);
}

BodySettings settingsOf(const RigidBody& body) {
    BodySettings s;
    s.mass = body.mass;
    s.drag = body.drag;
    s.angularDrag = body.angularDrag;
    s.maxAngularVelocity = body.maxAngularVelocity;
    s.useGravity = body.useGravity;
    s.kinematic = body.isKinematic;
    s.automaticCenterOfMass = body.automaticCenterOfMass;
    s.constraints = body.constraints;
    s.layer = body.object().layer();
    s.centerOfMass = body.centerOfMass;
    return s;
}

/// A place of its own for a parked proxy's box, far below the play and apart from the others.
btVector3 parkingPlace(std::uint32_t parking) {
    constexpr std::uint32_t row = 1000;
    constexpr float apart = 10.0f, below = -1.0e5f;
    return {apart * static_cast<float>(parking % row), below, apart * static_cast<float>(parking / row % row)};
}

int layerBit(int layer) { return engine::Layers::mask(layer); }

/// The collider's own settings as they were last applied (its scale goes with its place).
bool sameSettings(const BoxCollider& collider, const ColliderShape& applied) {
    return collider.center == applied.center && collider.size == applied.size && collider.friction == applied.friction &&
           collider.bounciness == applied.bounciness && collider.object().layer() == applied.layer;
}

/// Pairs worth Bullet's time: never two parts of one body; a trigger only when one side has a body;
/// solids only when one side can be pushed.
bool mayTouch(const Proxy& a, const Proxy& b) {
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

bool layersMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return (a.m_collisionFilterGroup & b.m_collisionFilterMask) && (b.m_collisionFilterGroup & a.m_collisionFilterMask);
}

const Proxy& proxyOf(const btBroadphaseProxy& proxy) {
    return *Proxy::of(static_cast<const btCollisionObject*>(proxy.m_clientObject));
}

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return layersMeet(*a, *b) && mayTouch(proxyOf(*a), proxyOf(*b));
    }
};

/// Adds a record to a store that frees it when it is released.
template <class Record>
Record& keep(std::vector<std::unique_ptr<Record>>& store, std::unique_ptr<Record> record) {
    record->storeIndex = store.size();
    store.push_back(std::move(record));
    return *store.back();
}

template <class Record>
void release(std::vector<std::unique_ptr<Record>>& store, Record& record) {
    const std::size_t index = record.storeIndex;
    std::swap(store[index], store.back());
    store[index]->storeIndex = index;
    store.pop_back();
}

/// Room for `count` in `list`, made as it grows: doubling, not one at a time.
template <class T>
void roomFor(std::vector<T>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

/// Whether the last sync saw each collider where it is now.
bool allSeen(const std::vector<ColliderRecord*>& colliders) {
    for (const ColliderRecord* collider : colliders) {
        if (!collider->seen || collider->seenVersion != collider->component->object().transform().worldVersion()) return false;
    }
    return true;
}

int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

/// The nearest hit on a collider whose layer is in the mask.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, TriggerQuery triggers,
                const RigidBody* ignore)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers), ignore_(ignore) {}

    /// Met through the broadphase, unless its box there was left behind (then rayTestEach meets it).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Proxy& p = proxyOf(*proxy);
        return !p.boxBehind && wanted(p);
    }
    bool wanted(const Proxy& p) const {
        if (p.hidden || p.boxAway || (ignore_ && p.body && p.body->component == ignore_)) return false;
        if (triggers_ == TriggerQuery::Ignore && p.trigger) return false;
        // A proxy of one collider is left out by its layer before its shape is tested.
        return p.colliders.size() != 1 || layerWanted(*p.colliders.front());
    }
    bool layerWanted(const ColliderRecord& collider) const {
        return (mask_ & static_cast<std::uint32_t>(layerBit(collider.component->object().layer()))) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderRecord* collider = Proxy::of(result.m_collisionObject)->colliderAt(childIndexOf(result.m_localShapeInfo));
        if (!collider || !layerWanted(*collider)) return m_closestHitFraction;
        hit = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    ColliderRecord* hit = nullptr;

private:
    std::uint32_t mask_;
    TriggerQuery triggers_;
    const RigidBody* ignore_;
};

/// The ray of `callback` against each of `proxies` where it is now, not where its broadphase box is.
void rayTestEach(const std::vector<Proxy*>& proxies, RayCallback& callback) {
    const btVector3& from = callback.m_rayFromWorld;
    const btVector3& to = callback.m_rayToWorld;
    btVector3 rayLow = from, rayHigh = from;
    rayLow.setMin(to);
    rayHigh.setMax(to);
    const btTransform start(btMatrix3x3::getIdentity(), from), end(btMatrix3x3::getIdentity(), to);
    for (const Proxy* proxy : proxies) {
        if (!callback.wanted(*proxy)) continue;
        btCollisionObject& object = *proxy->object;
        btVector3 low, high;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
        if (!TestAabbAgainstAabb2(rayLow, rayHigh, low, high)) continue;
        btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(), object.getWorldTransform(), callback);
    }
}

/// Every collider a moving collider's box passes on its way, when one of the two is a trigger.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(ColliderRecord& swept, std::vector<ColliderRecord*>& hits) : swept_(swept), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Proxy& other = proxyOf(*proxy);
        const btBroadphaseProxy& own = *swept_.own->object->getBroadphaseHandle();
        return &other != swept_.own.get() && layersMeet(own, *proxy) && mayTouch(*swept_.own, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        ColliderRecord* other = Proxy::of(result.m_hitCollisionObject)->colliderAt(childIndexOf(result.m_localShapeInfo));
        if (other && (swept_.trigger || other->trigger)) hits_.push_back(other);
        return m_closestHitFraction;  // unchanged: we want them all, not the nearest
    }

private:
    ColliderRecord& swept_;
    std::vector<ColliderRecord*>& hits_;
};

/// A box's way from one place to another, met against what the broadphase has along it: every box
/// within reach of the way is tested, and the hits go to `hits`. Cheaper than Bullet's
/// convexSweepTest, which walks the broadphase as a thick ray and casts against each: a box sliding
/// without turning is met against boxes exactly by their separating axes; a turning one, or another
/// shape, is cast against as Bullet would.
class SweptBox : public btBroadphaseAabbCallback {
public:
    SweptBox(const btBoxShape& box, const btTransform& from, const btTransform& to, SweepCallback& hits)
        : box_(box), from_(from), to_(to), hits_(hits), sliding_(from.getBasis() == to.getBasis()) {
        if (sliding_) {
            // Moving without turning, the box covers what its boxes at both ends span.
            btVector3 endLow, endHigh;
            box.getAabb(from, low_, high_);
            box.getAabb(to, endLow, endHigh);
            low_.setMin(endLow);
            high_.setMax(endHigh);
            return;
        }
        // However it turns, it stays within its half diagonal of its centre.
        const btScalar reach = box.getHalfExtentsWithMargin().length();
        const btVector3 around(reach, reach, reach);
        low_ = from.getOrigin();
        low_.setMin(to.getOrigin());
        high_ = from.getOrigin();
        high_.setMax(to.getOrigin());
        low_ -= around;
        high_ += around;
    }
    const btVector3& low() const { return low_; }
    const btVector3& high() const { return high_; }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!hits_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        if (sliding_ && shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (meets(static_cast<const btBoxShape&>(shape), object->getWorldTransform())) report(*object, nullptr);
        } else if (sliding_ && shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE && onlyBoxes(static_cast<const btCompoundShape&>(shape))) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const auto& part = static_cast<const btBoxShape&>(*compound.getChildShape(i));
                if (!meets(part, object->getWorldTransform() * compound.getChildTransform(i))) continue;
                btCollisionWorld::LocalShapeInfo info;
                info.m_shapePart = -1;
                info.m_triangleIndex = i;  // as Bullet names a compound's child
                report(*object, &info);
            }
        } else {
            btCollisionWorld::objectQuerySingle(&box_, from_, to_, object, &shape, object->getWorldTransform(), hits_, 0);
        }
        return true;
    }

private:
    static bool onlyBoxes(const btCompoundShape& compound) {
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        }
        return true;
    }
    bool meets(const btBoxShape& other, const btTransform& placed) const {
        return slidingBoxMeets(box_.getHalfExtentsWithMargin(), from_, to_.getOrigin() - from_.getOrigin(),
                               other.getHalfExtentsWithMargin(), placed);
    }
    void report(const btCollisionObject& object, btCollisionWorld::LocalShapeInfo* part) {
        const btVector3 none(0, 0, 0);
        btCollisionWorld::LocalConvexResult hit(&object, part, none, none, 0);
        hits_.addSingleResult(hit, true);
    }

    const btBoxShape& box_;
    const btTransform& from_;
    const btTransform& to_;
    SweepCallback& hits_;
    bool sliding_;
    btVector3 low_, high_;
};

/// Bullet's world, except that the broadphase boxes of colliders' own proxies (triggers, static
/// solids), which only we move and whose boxes we hand over whenever we do, are not worked out again
/// each step: they are handed back as they stand, the very call Bullet's own pass would make. So are
/// the boxes of parked proxies, left far from the play (see hide).
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            Proxy* proxy = Proxy::of(object);
            // A box that stands where it stood is left alone: it rests in the broadphase's tree of
            // the still, which moving boxes are tested against without it taking a turn of its own.
            if (proxy && (proxy->boxCurrent || proxy->hidden || proxy->boxAway)) continue;
            updateSingleAabb(object);
            // Bullet leaves a box it finds too big out of the broadphase (and the simulation).
            if (proxy && !proxy->ofBody) proxy->boxCurrent = object->getActivationState() != DISABLE_SIMULATION;
        }
    }
};

}  // namespace

BulletScene::BulletScene()
    : filter_(std::make_unique<PairFilter>()),
      placeholder_(std::make_unique<btSphereShape>(0.01f)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairs_(std::make_unique<RoomyPairCache>()),
      broadphase_(std::make_unique<LookAheadBroadphase>(pairs_.get())),
      solver_(std::make_unique<RoomySolver>()),
      world_(std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())) {
    world_->setGravity({0, -9.81f, 0});
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

BulletScene::~BulletScene() { detachAll(); }

void BulletScene::detachAll() {
    for (auto& collider : colliderStore_) {
        if (collider->own) removeFromWorld(*collider->own);
        collider->component->setRecord(nullptr);
        collider->component->setParkedRecord(nullptr);
    }
    for (auto& body : bodyStore_) {
        removeFromWorld(body->proxy);
        body->component->setRecord(nullptr);
        body->component->setParkedRecord(nullptr);
    }
    movedBoxes_.clear();
    colliders_.clear();
    bodies_.clear();
    leftColliders_.clear();
    leftBodies_.clear();
    colliderStore_.clear();
    bodyStore_.clear();
}

engine::Vec3 BulletScene::gravity() const { return fromBullet(world_->getGravity()); }

// ---- Registration ----

void BulletScene::addBody(RigidBody& body) {
    auto fresh = std::make_unique<BodyRecord>();
    fresh->component = &body;
    fresh->proxy.ofBody = true;
    fresh->proxy.body = fresh.get();
    // Room for its solid colliders made now, not in the frame it first comes on the road.
    fresh->proxy.colliders.reserve(4);
    BodyRecord& record = keep(bodyStore_, std::move(fresh));
    bodies_.push_back(&record);
    // Room for all of them made now, not in a frame that enables or parks more than ever before.
    roomFor(bodies_, bodyStore_.size());
    roomFor(leftBodies_, bodyStore_.size());
    roomFor(movedBoxes_, bodyStore_.size() + colliderStore_.size());
    body.setRecord(&record);
    bodiesChanged_ = true;
}

void BulletScene::parkBody(BodyRecord& record) {
    hide(record.proxy);
    record.parked = true;
    std::erase(bodies_, &record);
    leftBodies_.push_back(&record);
    record.component->setRecord(nullptr);
    record.component->setParkedRecord(&record);
    bodiesChanged_ = true;
}

void BulletScene::unparkBody(BodyRecord& record) {
    // Back as a body just enabled would be: placed anew, nothing carried over from before.
    record.parked = false;
    record.seen = false;
    record.steppedOnce = false;
    record.lastStepFrame = btTransform::getIdentity();
    record.appliedVelocity = record.appliedAngularVelocity = record.stepVelocity = Vec3{};
    bodies_.push_back(&record);
    record.component->setParkedRecord(nullptr);
    record.component->setRecord(&record);
    bodiesChanged_ = true;
}

void BulletScene::forgetBody(BodyRecord& record) {
    if (!record.parked) std::erase(bodies_, &record);
    std::erase(leftBodies_, &record);
    for (auto& collider : colliderStore_) {
        if (collider->owner == &record) unplace(*collider);
    }
    removeFromWorld(record.proxy);
    record.component->setRecord(nullptr);
    record.component->setParkedRecord(nullptr);
    release(bodyStore_, record);
    bodiesChanged_ = true;
}

void BulletScene::addCollider(BoxCollider& collider) {
    auto fresh = std::make_unique<ColliderRecord>();
    fresh->component = &collider;
    fresh->id = nextColliderId_++;
    // Made now, so that the first time its collider is turned into a trigger allocates nothing.
    fresh->spare = std::make_unique<Proxy>();
    fresh->spare->colliders.reserve(1);
    ColliderRecord& record = keep(colliderStore_, std::move(fresh));
    colliders_.push_back(&record);
    // Room for all of them made now, not in a frame that enables, parks or sweeps more than ever before.
    roomFor(colliders_, colliderStore_.size());
    roomFor(leftColliders_, colliderStore_.size());
    roomFor(sweeps_, colliderStore_.size());
    roomFor(sweepHits_, colliderStore_.size());
    roomFor(movedBoxes_, bodyStore_.size() + colliderStore_.size());
    collider.setRecord(&record);
}

void BulletScene::parkCollider(ColliderRecord& record) {
    if (record.own) hide(*record.own);
    record.parked = true;
    std::erase(colliders_, &record);
    leftColliders_.push_back(&record);
    record.component->setRecord(nullptr);
    record.component->setParkedRecord(&record);
}

void BulletScene::unparkCollider(ColliderRecord& record) {
    // A new id, as a newly enabled collider gets: it is told of contacts after the older ones.
    record.parked = false;
    record.id = nextColliderId_++;
    record.seen = false;
    record.steppedOnce = false;
    record.movedSinceStep = false;
    colliders_.push_back(&record);
    record.component->setParkedRecord(nullptr);
    record.component->setRecord(&record);
}

void BulletScene::forgetCollider(ColliderRecord& record) {
    if (!record.parked) std::erase(colliders_, &record);
    std::erase(leftColliders_, &record);
    unplace(record);
    record.component->setRecord(nullptr);
    record.component->setParkedRecord(nullptr);
    release(colliderStore_, record);
}

void BulletScene::settleDepartures() {
    // A part of a body that stays enabled leaves its shape; a body that left lets its enabled
    // colliders go, to be placed again on their own or with another body.
    for (ColliderRecord* collider : leftColliders_) {
        if (collider->parked && !collider->own && collider->owner && !collider->owner->parked) unplace(*collider);
    }
    leftColliders_.clear();
    for (BodyRecord* body : leftBodies_) {
        if (!body->parked) continue;
        for (ColliderRecord* collider : colliders_) {
            if (collider->owner == body) unplace(*collider);
        }
    }
    leftBodies_.clear();
}

void BulletScene::dropParkedParts(BodyRecord& record) {
    for (std::size_t i = record.proxy.colliders.size(); i-- > 0;) {
        if (record.proxy.colliders[i]->parked) unplace(*record.proxy.colliders[i]);
    }
}

// ---- Hand the engine's state to Bullet ----

void BulletScene::sync() {
    settleDepartures();
    for (BodyRecord* body : bodies_) {
        if (rebuildAll_ || !(settingsOf(*body->component) == body->applied)) body->dirty = true;
    }
    for (ColliderRecord* collider : colliders_) syncCollider(*collider);
    for (BodyRecord* body : bodies_) {
        // Back from parking: the kept body serves unless its shape or settings changed meanwhile.
        if (body->proxy.hidden || body->dirty) dropParkedParts(*body);
        if (body->dirty) {
            rebuildBody(*body);
        } else if (body->proxy.hidden) {
            revealBody(*body);
        }
        syncBodyPose(*body);
    }
    bodiesChanged_ = false;
    rebuildAll_ = false;
    syncedStamp_ = engine::Transform::lastChangeStamp();
    syncedOnce_ = true;
}

bool BulletScene::outOfSync() const {
    return !syncedOnce_ || bodiesChanged_ || rebuildAll_ || !leftColliders_.empty() ||
           syncedStamp_ != engine::Transform::lastChangeStamp();
}

BodyRecord* BulletScene::findOwner(const BoxCollider& collider) const {
    for (const Object* o = &collider.object(); o; o = o->parent()) {
        const RigidBody* body = o->getComponent<RigidBody>();
        if (body && body->record()) return body->record();
    }
    return nullptr;
}

void BulletScene::syncCollider(ColliderRecord& record) {
    const BoxCollider& collider = *record.component;
    const engine::Transform& transform = collider.object().transform();
    const std::uint64_t version = transform.worldVersion();
    const bool moved = !record.seen || version != record.seenVersion;
    // Most colliders, most walks: not moved, nothing changed, already placed and in play.
    if (!moved && !bodiesChanged_ && !rebuildAll_ && record.proxy && collider.trigger == record.trigger &&
        sameSettings(collider, record.applied) && !(record.own && record.own->hidden))
        return;
    // Which body carries it changes only with the hierarchy or the bodies, not with every move.
    const std::uint64_t hierarchy = moved ? transform.hierarchyVersion() : record.seenHierarchy;
    const bool regrouped = !record.seen || hierarchy != record.seenHierarchy || bodiesChanged_ || !record.proxy;
    record.seenVersion = version;
    record.seenHierarchy = hierarchy;
    record.seen = true;

    BodyRecord* owner = regrouped ? findOwner(collider) : record.owner;
    ColliderShape shape = record.applied;
    shape.center = collider.center;
    shape.size = collider.size;
    shape.friction = collider.friction;
    shape.bounciness = collider.bounciness;
    shape.layer = collider.object().layer();
    engine::Transform::World placed;
    if (moved) {
        placed = transform.world();
        shape.scale = placed.scale;
    }

    if (!record.proxy || owner != record.owner || collider.trigger != record.trigger || rebuildAll_) {
        unplace(record);
        record.applied = shape;
        place(record, owner, collider.trigger);
    } else if (!(shape == record.applied)) {
        record.applied = shape;
        if (record.own) {
            buildOwnProxy(record);
        } else {
            record.owner->dirty = true;
        }
    } else if (moved && record.own) {
        setColliderPose(record, placed);
        if (record.own->hidden) reveal(*record.own);
    } else if (record.own && record.own->hidden) {
        reveal(*record.own);
    } else if (moved && !record.owner->dirty) {
        // Part of a body's shape: rebuild only if it moved within the body.
        Vec3 point = collider.center;
        Quat rotation;
        placeIn(collider.object(), record.owner->component->object(), point, rotation);
        const Vec3 scale = record.owner->component->object().transform().lossyScale();
        const btTransform relative(toBullet(rotation),
                                   toBullet(engine::scale(scale, point) - record.owner->scaledCenterOfMass));
        if (!(relative == record.relative)) record.owner->dirty = true;
    }
}

void BulletScene::place(ColliderRecord& record, BodyRecord* owner, bool trigger) {
    record.owner = owner;
    record.trigger = trigger;
    if (owner && !trigger) {
        auto& list = owner->proxy.colliders;
        list.insert(std::upper_bound(list.begin(), list.end(), &record,
                                     [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; }),
                    &record);
        owner->dirty = true;
        record.proxy = &owner->proxy;
    } else {
        buildOwnProxy(record);
    }
}

void BulletScene::unplace(ColliderRecord& record) {
    if (!record.proxy) return;
    if (record.own) {
        removeFromWorld(*record.own);
        record.spare = std::move(record.own);
    } else if (record.owner) {
        std::erase(record.owner->proxy.colliders, &record);
        record.owner->dirty = true;
    }
    record.proxy = nullptr;
    record.owner = nullptr;
}

void BulletScene::buildOwnProxy(ColliderRecord& record) {
    if (record.own) removeFromWorld(*record.own);
    const BoxCollider& collider = *record.component;
    std::unique_ptr<Proxy> proxy = reusedProxy(record);
    proxy->colliders.push_back(&record);
    proxy->body = record.owner;
    proxy->trigger = record.trigger;
    proxy->shape = makeBox(engine::scale(collider.size, record.applied.scale));
    proxy->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *proxy->object;
    object.setCollisionShape(proxy->shape.get());
    object.setUserPointer(proxy.get());
    object.setCollisionFlags(record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT
                                            : btCollisionObject::CF_STATIC_OBJECT);
    object.setFriction(collider.friction);
    object.setRestitution(collider.bounciness);
    object.setWorldTransform(colliderFrame(collider, collider.object().transform().world()));
    record.own = std::move(proxy);
    record.proxy = record.own.get();
    addToWorld(*record.own, record.applied.layer);
    if (record.trigger) object.forceActivationState(DISABLE_DEACTIVATION);
    // A collider placed anew starts where it is: nothing is swept from an old place.
    record.steppedOnce = false;
}

std::unique_ptr<Proxy> BulletScene::reusedProxy(ColliderRecord& record) {
    std::unique_ptr<Proxy> proxy = std::move(record.own ? record.own : record.spare);
    if (!proxy) return std::make_unique<Proxy>();
    // As a new one, but for the room of its list. Its Bullet object goes: a new one starts clean.
    std::vector<ColliderRecord*> colliders = std::move(proxy->colliders);
    *proxy = Proxy{};
    colliders.clear();
    proxy->colliders = std::move(colliders);
    return proxy;
}

void BulletScene::addToWorld(Proxy& proxy, int layer) {
    const int group = layerBit(layer);
    const int mask = static_cast<int>(matrix_.mask(layer));
    if (proxy.ofBody) {
        world_->addRigidBody(static_cast<btRigidBody*>(proxy.object.get()), group, mask);
    } else {
        world_->addCollisionObject(proxy.object.get(), group, mask);
    }
    proxy.layer = layer;
    proxy.inWorld = true;
    proxy.hidden = false;
    proxy.boxCurrent = false;  // Bullet's box on adding leaves out the contact margin its steps add
    proxy.boxAway = false;
}

void BulletScene::removeFromWorld(Proxy& proxy) {
    if (!proxy.inWorld) return;
    if (proxy.ofBody) {
        world_->removeRigidBody(static_cast<btRigidBody*>(proxy.object.get()));
    } else {
        world_->removeCollisionObject(proxy.object.get());
    }
    proxy.inWorld = false;
    proxy.hidden = false;
    if (proxy.boxBehind) std::erase(movedBoxes_, &proxy);
    proxy.boxBehind = false;
}

// A parked proxy leaves Bullet's world, so that none of the step's passes over the world's objects
// goes over it: a pool of parked cars costs the step nothing. Its Bullet object is kept for its
// return; the broadphase entry it gives up and takes again comes from the memory pool.
void BulletScene::hide(Proxy& proxy) {
    if (!proxy.inWorld || proxy.hidden) return;
    const bool away = proxy.boxAway;
    removeFromWorld(proxy);
    proxy.hidden = true;
    proxy.boxAway = away;
}

// Each to a place of its own.
void BulletScene::putBoxAway(Proxy& proxy) {
    const btVector3 away = parkingPlace(parkings_++);
    broadphase_->setAabb(proxy.object->getBroadphaseHandle(), away, away, dispatcher_.get());
}

void BulletScene::reveal(Proxy& proxy) {
    const bool away = proxy.boxAway;
    addToWorld(proxy, proxy.layer);
    if (away) {
        putBoxAway(proxy);
        proxy.boxAway = true;
    }
    if (proxy.ofBody) proxy.object->forceActivationState(DISABLE_DEACTIVATION);
    leaveBoxBehind(proxy);
}

void BulletScene::revealBody(BodyRecord& record) {
    btRigidBody& rigid = *record.rigid();
    const btTransform frame = bodyFrame(record);
    rigid.setWorldTransform(frame);
    rigid.setInterpolationWorldTransform(frame);
    rigid.setInterpolationLinearVelocity({0, 0, 0});
    rigid.setInterpolationAngularVelocity({0, 0, 0});
    rigid.clearForces();
    rigid.setDeactivationTime(0);
    // The world's gravity skips bodies out of the simulation.
    rigid.setGravity(record.applied.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
    record.seenVersion = record.component->object().transform().worldVersion();
    record.seen = true;
    reveal(record.proxy);
    applyVelocity(record);
}

void BulletScene::rebuildBody(BodyRecord& record) {
    removeFromWorld(record.proxy);
    RigidBody& body = *record.component;
    const Object& object = body.object();
    const Vec3 objectScale = object.transform().lossyScale();

    // Where each solid collider sits in the object's own coordinates, and the centre of mass.
    parts_.clear();
    Vec3 weighted;
    float totalVolume = 0;
    for (ColliderRecord* collider : record.proxy.colliders) {
        Part part{collider->component->center, Quat::identity(),
                  engine::scale(collider->component->size, collider->applied.scale)};
        placeIn(collider->component->object(), object, part.point, part.rotation);
        const Vec3 extent = absolute(part.size);
        const float volume = std::max(extent.x * extent.y * extent.z, 1e-6f);
        weighted += part.point * volume;
        totalVolume += volume;
        parts_.push_back(part);
    }
    record.localCenterOfMass =
        body.automaticCenterOfMass ? (totalVolume > 0 ? weighted / totalVolume : Vec3{}) : body.centerOfMass;
    record.scaledCenterOfMass = engine::scale(objectScale, record.localCenterOfMass);

    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btBoxShape>>& children = partShapes_;
    children.clear();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        record.proxy.colliders[i]->relative = btTransform(
            toBullet(parts_[i].rotation), toBullet(engine::scale(objectScale, parts_[i].point) - record.scaledCenterOfMass));
        children.push_back(makeBox(parts_[i].size));
    }
    if (children.size() == 1 && record.proxy.colliders[0]->relative.getOrigin().fuzzyZero() &&
        record.proxy.colliders[0]->relative.getRotation() == btQuaternion::getIdentity()) {
        shape = std::move(children.front());
        children.clear();
    } else if (!children.empty()) {
        auto compound = std::make_unique<btCompoundShape>(children.size() > 4, static_cast<int>(children.size()));
        for (std::size_t i = 0; i < children.size(); ++i)
            compound->addChildShape(record.proxy.colliders[i]->relative, children[i].get());
        shape = std::move(compound);
    }
    btCollisionShape* used = shape ? shape.get() : placeholder_.get();

    if (!record.proxy.object) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, used);
        record.proxy.object = std::make_unique<btRigidBody>(info);
        record.proxy.object->setUserPointer(&record.proxy);
    } else {
        record.proxy.object->setCollisionShape(used);
    }
    // The old shapes go only now that the body no longer refers to them; the list keeps its room.
    record.proxy.shape = std::move(shape);
    record.proxy.childShapes.clear();
    std::move(children.begin(), children.end(), std::back_inserter(record.proxy.childShapes));
    children.clear();

    const bool hasSolids = !record.proxy.colliders.empty();
    applySettings(record, hasSolids);
    btRigidBody& rigid = *record.rigid();
    const btTransform frame = bodyFrame(record);
    rigid.setWorldTransform(frame);
    rigid.setInterpolationWorldTransform(frame);
    record.seenVersion = object.transform().worldVersion();
    record.seen = true;
    record.proxy.dynamic = !body.isKinematic;
    if (!body.isKinematic || hasSolids) {
        // A body without solid colliders only moves (and carries its triggers); it meets nothing.
        addToWorld(record.proxy, hasSolids ? object.layer() : -1);
        if (!hasSolids) {
            putBoxAway(record.proxy);
            record.proxy.boxAway = true;
        }
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        if (!body.useGravity) rigid.setGravity({0, 0, 0});
    }
    applyVelocity(record);
    record.dirty = false;
}

void BulletScene::applySettings(BodyRecord& record, bool hasSolids) {
    RigidBody& body = *record.component;
    btRigidBody& rigid = *record.rigid();
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.isKinematic) {
        rigid.setMassProps(0, {0, 0, 0});
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        const float mass = std::max(body.mass, 1e-4f);
        btVector3 inertia(mass, mass, mass);
        if (hasSolids) rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
    }
    // After setMassProps, which marks a massless body static.
    rigid.setCollisionFlags(flags);
    rigid.updateInertiaTensor();
    rigid.setDamping(dampingFor(body.drag), dampingFor(body.angularDrag));
    // The body's own masks, applied to ones, give Bullet its factors of free axes.
    rigid.setLinearFactor(toBullet(body.maskedVelocity(Vec3::one())));
    rigid.setAngularFactor(toBullet(body.maskedAngularVelocity(Vec3::one())));
    rigid.setFlags(body.useGravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                   : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    float friction = 1, bounciness = 0;
    for (const ColliderRecord* collider : record.proxy.colliders) {
        friction = std::min(friction, collider->component->friction);
        bounciness = std::max(bounciness, collider->component->bounciness);
    }
    rigid.setFriction(hasSolids ? friction : 0);
    rigid.setRestitution(bounciness);
    record.applied = settingsOf(body);
}

void BulletScene::syncBodyPose(BodyRecord& record) {
    RigidBody& body = *record.component;
    if (!(body.velocity() == record.appliedVelocity) || !(body.angularVelocity() == record.appliedAngularVelocity))
        applyVelocity(record);
    const std::uint64_t version = body.object().transform().worldVersion();
    if (record.seen && version == record.seenVersion) return;
    record.seenVersion = version;
    record.seen = true;
    btRigidBody& rigid = *record.rigid();
    const btTransform frame = bodyFrame(record);
    rigid.setWorldTransform(frame);
    // A dynamic body put somewhere by code is teleported; a kinematic one moves there in the next
    // step, pushing what is in its way.
    if (!body.isKinematic) rigid.setInterpolationWorldTransform(frame);
    leaveBoxBehind(record.proxy);
}

void BulletScene::setColliderPose(ColliderRecord& record, const engine::Transform::World& placed) {
    Proxy& proxy = *record.own;
    btCollisionObject& object = *proxy.object;
    const btTransform frame = colliderFrame(*record.component, placed);
    record.movedSinceStep = true;
    // Put back where it is (its parent set to the rotation it had), its box stands.
    if (proxy.boxCurrent && frame == object.getWorldTransform()) return;
    object.setWorldTransform(frame);
    leaveBoxBehind(proxy);
}

// A moved proxy's broadphase box is worked out once, in the step's own pass (as Bullet does for what
// it moves itself), however often it moves before; queries until then test it on its own.
void BulletScene::leaveBoxBehind(Proxy& proxy) {
    if (!proxy.inWorld || proxy.boxAway) return;
    proxy.boxCurrent = false;
    if (proxy.boxBehind) return;
    proxy.boxBehind = true;
    movedBoxes_.push_back(&proxy);
}

void BulletScene::boxesCaughtUp() {
    for (Proxy* proxy : movedBoxes_) proxy->boxBehind = false;
    movedBoxes_.clear();
}

btTransform BulletScene::bodyFrame(const BodyRecord& record) const {
    const engine::Transform::World placed = record.component->object().transform().world();
    return btTransform(toBullet(placed.rotation),
                       toBullet(engine::Transform::transformPoint(placed, record.localCenterOfMass)));
}

btTransform BulletScene::colliderFrame(const BoxCollider& collider, const engine::Transform::World& placed) {
    return btTransform(toBullet(placed.rotation), toBullet(engine::Transform::transformPoint(placed, collider.center)));
}

void BulletScene::applyVelocity(BodyRecord& record) {
    RigidBody& body = *record.component;
    record.appliedVelocity = body.velocity();
    record.appliedAngularVelocity = body.angularVelocity();
    btRigidBody* rigid = record.rigid();
    if (!rigid || body.isKinematic) return;
    rigid->setLinearVelocity(toBullet(body.velocity()));
    rigid->setAngularVelocity(toBullet(body.angularVelocity()));
}

// ---- The step ----

void BulletScene::step(float seconds, std::vector<Contact>& contacts) {
    sync();
    beginStep(seconds);
    world_->stepSimulation(seconds, 0, seconds);
    boxesCaughtUp();
    writeBack();
    collect(contacts);
}

void BulletScene::beginStep(float seconds) {
    sweeps_.clear();
    for (ColliderRecord* collider : colliders_) {
        if (!collider->own) continue;
        const btTransform& frame = collider->own->object->getWorldTransform();
        // A trigger carried by a dynamic body goes where the physics takes it (or is put down
        // somewhere new); only those moved by code in steps, like projectiles, sweep their way.
        const bool carried = collider->owner && !collider->owner->component->isKinematic;
        if (collider->steppedOnce && collider->movedSinceStep && !carried) {
            const btBoxShape& box = static_cast<const btBoxShape&>(*collider->own->shape);
            const btVector3 half = box.getHalfExtentsWithMargin();
            // Moving further than its own thickness along the way it went, it could skip over
            // something between two steps; a long box sliding along its length cannot.
            const btVector3 moved = frame.getBasis().transpose() * (frame.getOrigin() - collider->lastStepFrame.getOrigin());
            const bool skips = moved.absolute().x() > half.x() || moved.absolute().y() > half.y() || moved.absolute().z() > half.z();
            // Further than anything flies in a step, it was put somewhere new (a pick-up moved on
            // ahead), and sweeping would meet whatever lay between.
            const btScalar flightReach = fastestFlight * seconds;
            if (skips && moved.length2() <= flightReach * flightReach)
                sweeps_.push_back({collider, collider->lastStepFrame, frame});
        }
        collider->lastStepFrame = frame;
        collider->steppedOnce = true;
        collider->movedSinceStep = false;
    }
    for (BodyRecord* body : bodies_) {
        RigidBody& component = *body->component;
        const btTransform& frame = body->rigid()->getWorldTransform();
        if (component.isKinematic) {
            btVector3 linear(0, 0, 0), angular(0, 0, 0);
            if (body->steppedOnce) btTransformUtil::calculateVelocity(body->lastStepFrame, frame, seconds, linear, angular);
            component.storeVelocities(fromBullet(linear), fromBullet(angular));
            body->appliedVelocity = component.velocity();
            body->appliedAngularVelocity = component.angularVelocity();
        }
        body->stepVelocity = component.velocity();
        body->lastStepFrame = frame;
        body->steppedOnce = true;
    }
}

void BulletScene::writeBack() {
    for (BodyRecord* body : bodies_) {
        RigidBody& component = *body->component;
        if (!body->proxy.inWorld || component.isKinematic) continue;
        btRigidBody& rigid = *body->rigid();
        const btTransform& frame = rigid.getWorldTransform();
        const Quat rotation = fromBullet(frame.getRotation());
        engine::Transform& transform = component.object().transform();
        const bool partsSeen = allSeen(body->proxy.colliders);
        transform.setRotation(rotation);
        transform.setPosition(fromBullet(frame.getOrigin()) - rotation * body->scaledCenterOfMass);
        body->seenVersion = transform.worldVersion();
        // Its solid colliders moved with it and no more: the next sync need not look at them again.
        if (partsSeen) {
            for (ColliderRecord* part : body->proxy.colliders) part->seenVersion = part->component->object().transform().worldVersion();
        }

        btVector3 angular = rigid.getAngularVelocity();
        const float limit = component.maxAngularVelocity;
        if (limit > 0 && angular.length2() > limit * limit) {
            angular *= limit / angular.length();
            rigid.setAngularVelocity(angular);
        }
        component.storeVelocities(fromBullet(rigid.getLinearVelocity()), fromBullet(angular));
        body->appliedVelocity = component.velocity();
        body->appliedAngularVelocity = component.angularVelocity();
    }
}

void BulletScene::collect(std::vector<Contact>& contacts) {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        const Proxy& first = *Proxy::of(manifold.getBody0());
        const Proxy& second = *Proxy::of(manifold.getBody1());
        int lastIndex0 = INT_MIN, lastIndex1 = INT_MIN;
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.m_index0 == lastIndex0 && point.m_index1 == lastIndex1) continue;
            lastIndex0 = point.m_index0;
            lastIndex1 = point.m_index1;
            ColliderRecord* a = first.colliderAt(point.m_index0);
            ColliderRecord* b = second.colliderAt(point.m_index1);
            if (a && b) addContact(*a, *b, contacts);
        }
    }
    for (const Sweep& s : sweeps_) sweep(s, contacts);
}

void BulletScene::sweep(const Sweep& s, std::vector<Contact>& contacts) {
    sweepHits_.clear();
    SweepCallback callback(*s.collider, sweepHits_);
    const auto& box = static_cast<const btBoxShape&>(*s.collider->own->shape);
    SweptBox swept(box, s.from, s.to, callback);
    broadphase_->aabbTest(swept.low(), swept.high(), swept);
    for (ColliderRecord* hit : sweepHits_) addContact(*s.collider, *hit, contacts);
}

void BulletScene::addContact(ColliderRecord& a, ColliderRecord& b, std::vector<Contact>& contacts) const {
    ColliderRecord& first = a.id < b.id ? a : b;
    ColliderRecord& second = a.id < b.id ? b : a;
    Contact contact;
    contact.key = static_cast<std::uint64_t>(first.id) << 32 | second.id;
    contact.a = first.component;
    contact.b = second.component;
    contact.trigger = first.trigger || second.trigger;
    if (first.owner) contact.velocityA = first.owner->stepVelocity;
    if (second.owner) contact.velocityB = second.owner->stepVelocity;
    contacts.push_back(contact);
}

// ---- Queries ----

std::optional<RaycastHit> BulletScene::raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                                               std::uint32_t layerMask, TriggerQuery triggers, const RigidBody* ignore) {
    const Vec3 unit = direction.normalized();
    if (unit == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    // Many rays a step (a ground ray per car) cost no sync while nothing moves between them.
    if (outOfSync()) sync();
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * maxDistance);
    RayCallback callback(from, to, layerMask, triggers, ignore);
    world_->rayTest(from, to, callback);
    rayTestEach(movedBoxes_, callback);
    if (!callback.hasHit() || !callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.hit->component;
    hit.body = callback.hit->owner ? callback.hit->owner->component : nullptr;
    hit.point = fromBullet(callback.m_hitPointWorld);
    hit.normal = fromBullet(callback.m_hitNormalWorld);
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.isTrigger = callback.hit->trigger;
    return hit;
}

}  // namespace physics::internal
