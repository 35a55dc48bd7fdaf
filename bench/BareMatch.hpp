// The bodies of a running match rebuilt in a bare Bullet world, as a straightforward program on
// Bullet alone would have them, each following its collider in the match: before each bare step
// (untimed) every box is put where the match has it, a car's with the car's velocity, so that Bullet
// meets the same road. Every collider of the match has its box, in the world while the collider is on
// the road: the parked ones (pooled bullets, cars off the road) are taken out and put back when they
// come back. A car is one dynamic body whether it was on the road or parked when this was built, solid
// or, while the car is passable (under the player's turbo ram), passing through others; its other
// boxes (the sensing volume ahead) are carried with it; a box without a dynamic body (road, bullets,
// missiles, pick-ups, the ramp truck) is moved by hand.
//
// The rules are the game's: each box in its layer's collision group, meeting the layers the match's
// physics lets it meet; never two boxes of one car; a trigger only where one side has a body; solids
// only where one side is pushed. A box moved by hand further than its own size in a step (a fast
// bullet) sweeps its way for the triggers it passes. After each step the contacts are read, as a game
// reads its trigger and collision events: which pairs touch, which began and which ended. Each step
// also casts the rays the player's car casts: the ground below it and either side. What the match
// frames are measured against.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "bench/BareBulletWorld.hpp"
#include "engine/Engine.hpp"
#include "engine/Layers.hpp"
#include "engine/Ref.hpp"
#include "game/player/KZ_PlayerHandler.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace bench {

/// Bullet's damping keeps (1 − damping)^t of the speed over t seconds; a drag takes drag × step off
/// each fixed step. Handed over as it stands, a drag of 1 would stop the cars dead every step.
inline btScalar bulletDamping(float drag) {
    const float kept = std::max(0.0f, 1.0f - drag * engine::Engine::fixedStep);
    return drag > 0 ? 1.0f - std::pow(kept, 1.0f / engine::Engine::fixedStep) : 0.0f;
}

class BareMatch {
public:
    explicit BareMatch(engine::Engine& engine, BareSetup setup = BareSetup::AsTheGame) : world_(setup) {
        world_.setFilter(&rules_);
        events_.reserve(eventRoom);
        lastEvents_.reserve(eventRoom);
        std::vector<physics::BoxCollider*> colliders;
        engine.findComponents(colliders, true);
        // A car's own box first (on the body's object), so that its other boxes find the car.
        const int sensing = engine::Layers::byName("TrafficCarVolume");
        const auto rank = [sensing](const physics::BoxCollider* c) {
            if (c->object().layer() == sensing) return 2;
            const physics::RigidBody* body = bodyOf(*c);
            return body && &body->object() == &c->object() ? 0 : 1;
        };
        std::stable_sort(colliders.begin(), colliders.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
        const physics::PhysicsWorld* physics = physics::PhysicsWorld::of(engine);
        for (const physics::BoxCollider* collider : colliders) add(*collider, rank(collider) == 2, physics);
        findPlayer(engine);
        follow();
    }

    /// The match's places, velocities and passable cars handed over, as the match itself would step next.
    void follow() {
        ++follows_;
        sweeps_.clear();
        for (Box& box : boxes_) {
            const physics::BoxCollider* collider = box.collider.get();
            if (!collider || !collider->isActiveAndEnabled()) {
                park(box);
                continue;
            }
            const btTransform place = placeOf(*collider);
            if (!box.parked && box.byHand && !box.carried) sweepIfFast(box, place);
            const bool moved = !(place == box.bullet->getWorldTransform());
            box.bullet->setWorldTransform(place);
            box.bullet->setInterpolationWorldTransform(place);
            // A static box is not looked at by the step unless told.
            if (moved && !box.parked && box.still) world_.world().updateSingleAabb(box.bullet);
            if (box.parked) {
                world_.world().addRigidBody(box.bullet, box.group, box.mask);
                box.parked = false;
            }
            if (!box.car) continue;
            ++carsFollowed_;
            const physics::RigidBody* body = box.body.get();
            const engine::Vec3 v = body ? body->velocity() : engine::Vec3{};
            box.bullet->setLinearVelocity({v.x, v.y, v.z});
            box.trigger = collider->isTrigger();
            const int flags = box.bullet->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
            box.bullet->setCollisionFlags(flags | (box.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        }
    }

    void step() {
        if (player_ && !player_->parked) {
            const btVector3 from = player_->bullet->getWorldTransform().getOrigin();
            for (const btVector3& reach : rays_) {
                btCollisionWorld::ClosestRayResultCallback seen(from, from + reach);
                world_.world().rayTest(seen.m_rayFromWorld, seen.m_rayToWorld, seen);
                rayHits_ += seen.hasHit();
            }
        }
        world_.step();
        readEvents();
        pairsSeen_ += world_.pairs();
        ++steps_;
    }
    int cars() const { return cars_; }
    int boxes() const { return static_cast<int>(boxes_.size()); }
    /// How many cars drove in the bare world's steps, on average (as many as on the match's road).
    double carsOnRoad() const { return follows_ > 0 ? static_cast<double>(carsFollowed_) / static_cast<double>(follows_) : 0; }
    /// Broadphase pairs per step, on average.
    double pairs() const { return steps_ > 0 ? static_cast<double>(pairsSeen_) / static_cast<double>(steps_) : 0; }
    /// Pairs that began or ended touching, per step.
    double events() const { return steps_ > 0 ? static_cast<double>(eventCount_) / static_cast<double>(steps_) : 0; }

private:
    struct Box {
        btRigidBody* bullet;
        engine::Ref<const physics::BoxCollider> collider;
        engine::Ref<const physics::RigidBody> body;
        bool car = false;     // a car's own box, driven by its velocity
        bool parked = false;
        bool byHand = false;  // moved by hand, not by Bullet
        bool still = false;   // static: neither dynamic nor kinematic
        const void* owner = nullptr;  // the body whose box this is, or that carries it
        bool carried = false;         // by a car
        bool hasBody = false;
        bool trigger = false;
        bool dynamic = false;
        int group = 0, mask = 0;
    };
    using Pair = std::pair<const Box*, const Box*>;
    static constexpr std::size_t eventRoom = 2048;

    static const Box& boxOf(const btCollisionObject* object) { return *static_cast<const Box*>(object->getUserPointer()); }
    static const Box& boxOf(const btBroadphaseProxy* proxy) {
        return boxOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    static bool layersMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
        return (a.m_collisionFilterGroup & b.m_collisionFilterMask) && (b.m_collisionFilterGroup & a.m_collisionFilterMask);
    }
    static bool mayTouch(const Box& a, const Box& b) {
        if (a.owner && a.owner == b.owner) return false;
        if (a.trigger || b.trigger) return a.hasBody || b.hasBody;
        return a.dynamic || b.dynamic;
    }
    struct Rules : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return layersMeet(*a, *b) && mayTouch(boxOf(a), boxOf(b));
        }
    };
    /// Every trigger the swept box passes, or every box a swept trigger passes.
    struct SweepHits : btCollisionWorld::ConvexResultCallback {
        SweepHits(const Box& swept, std::vector<Pair>& hits) : swept(swept), hits(hits) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Box& other = boxOf(proxy);
            return &other != &swept && layersMeet(*swept.bullet->getBroadphaseHandle(), *proxy) && mayTouch(swept, other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            const Box& other = boxOf(result.m_hitCollisionObject);
            if (swept.trigger || other.trigger) hits.push_back(std::minmax(&swept, &other));
            return m_closestHitFraction;
        }
        const Box& swept;
        std::vector<Pair>& hits;
    };
    struct Sweep {
        Box* box;
        btTransform from, to;
    };

    void add(const physics::BoxCollider& collider, bool sensing, const physics::PhysicsWorld* physics) {
        const engine::Transform::World placed = collider.object().transform().world();
        const engine::Vec3 size = engine::scale(collider.size, placed.scale);
        shapes_.push_back(boxShape({std::abs(size.x), std::abs(size.y), std::abs(size.z)}));
        btBoxShape& shape = shapes_.back();
        const physics::RigidBody* body = bodyOf(collider);
        const Box* carrier = body ? carOf(*body) : nullptr;
        boxes_.emplace_back();
        Box& made = boxes_.back();
        made.collider = &collider;
        made.body = body;
        made.owner = body;
        made.hasBody = body != nullptr;
        made.trigger = collider.isTrigger();
        if (!body || body->isKinematic || sensing || carrier) {
            // Moved by hand: a trigger or a moving solid as a kinematic box, the rest static.
            const bool moves = collider.isTrigger() || (body && body->isKinematic);
            made.byHand = true;
            made.carried = carrier != nullptr;
            placeInGroup(made, collider.object().layer(), physics);
            const int flags = collider.isTrigger() ? btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                   : (moves ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
            made.bullet = &world_.add(0, shape, placeOf(collider), flags, made.group, made.mask, &made);
            made.still = flags == 0;
        } else {
            made.car = true;
            made.dynamic = true;
            ++cars_;
            placeInGroup(made, body->object().layer(), physics);
            made.bullet = &world_.add(body->mass, shape, placeOf(collider), 0, made.group, made.mask, &made);
            made.bullet->setLinearFactor({1, 0, 1});  // as the game's cars: no rise or fall, no roll or pitch
            made.bullet->setAngularFactor({0, 1, 0});
            made.bullet->setDamping(bulletDamping(body->drag), bulletDamping(body->angularDrag));
        }
    }
    /// Where the collider's box stands now, turned as its object is.
    static btTransform placeOf(const physics::BoxCollider& collider) {
        const engine::Transform::World placed = collider.object().transform().world();
        const engine::Vec3 at = engine::Transform::transformPoint(placed, collider.center);
        const engine::Quat& q = placed.rotation;
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), {at.x, at.y, at.z});
    }
    static void placeInGroup(Box& box, int layer, const physics::PhysicsWorld* physics) {
        box.group = static_cast<int>(engine::Layers::mask(layer));
        box.mask = 0;
        for (int other = 0; other < engine::Layers::count; ++other) {
            if (!physics || physics->layersCollide(layer, other)) box.mask |= static_cast<int>(engine::Layers::mask(other));
        }
    }
    /// The body a collider moves with, whether its car is on the road or parked (then the collider's
    /// own attachedBody() has none).
    static const physics::RigidBody* bodyOf(const physics::BoxCollider& collider) {
        for (const engine::Object* o = &collider.object(); o; o = o->parent()) {
            if (const auto* body = o->getComponent<physics::RigidBody>()) return body->enabled() ? body : nullptr;
        }
        return nullptr;
    }
    const Box* carOf(const physics::RigidBody& body) const {
        for (const Box& box : boxes_) {
            if (box.car && box.body.get() == &body) return &box;
        }
        return nullptr;
    }
    /// The player car feels for the ground once a step and looks to either side for cars it passes.
    void findPlayer(engine::Engine& engine) {
        const auto* player = engine.findComponent<vehicle::VehicleController>();
        if (!player) return;
        for (Box& box : boxes_) {
            if (box.car && box.body && &box.body->object() == &player->object()) player_ = &box;
        }
        rays_.push_back({0, -player->groundCheckDistance, 0});
        if (!engine.findComponent<game::KZ_PlayerHandler>()) return;
        const engine::Vec3 right = player->transform().right() * game::KZ_PlayerHandler::sideRay;
        rays_.push_back({right.x, right.y, right.z});
        rays_.push_back({-right.x, -right.y, -right.z});
    }
    void park(Box& box) {
        if (box.parked) return;
        world_.world().removeRigidBody(box.bullet);
        box.bullet->setLinearVelocity({0, 0, 0});
        box.parked = true;
    }
    /// Moving further than its own size along an axis, it could skip over a trigger between steps.
    void sweepIfFast(Box& box, const btTransform& to) {
        const btTransform& from = box.bullet->getWorldTransform();
        const btVector3 moved = (to.getBasis().transpose() * (to.getOrigin() - from.getOrigin())).absolute();
        const btVector3 half = static_cast<const btBoxShape*>(box.bullet->getCollisionShape())->getHalfExtentsWithMargin();
        if (moved.x() > half.x() || moved.y() > half.y() || moved.z() > half.z()) sweeps_.push_back({&box, from, to});
    }
    /// The pairs touching after the step, sweeps included, against those of the step before.
    void readEvents() {
        btCollisionDispatcher& dispatcher = world_.dispatcher();
        events_.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getNumContacts() > 0) events_.push_back(std::minmax(&boxOf(manifold.getBody0()), &boxOf(manifold.getBody1())));
        }
        for (const Sweep& sweep : sweeps_) {
            SweepHits hits(*sweep.box, events_);
            world_.world().convexSweepTest(static_cast<const btConvexShape*>(sweep.box->bullet->getCollisionShape()), sweep.from,
                                           sweep.to, hits);
        }
        std::sort(events_.begin(), events_.end());
        events_.erase(std::unique(events_.begin(), events_.end()), events_.end());
        // Began: touching now, not before; ended: the other way round.
        auto before = lastEvents_.begin();
        for (const Pair& now : events_) {
            for (; before != lastEvents_.end() && *before < now; ++before) ++eventCount_;
            if (before != lastEvents_.end() && *before == now) {
                ++before;
            } else {
                ++eventCount_;
            }
        }
        eventCount_ += static_cast<long>(lastEvents_.end() - before);
        std::swap(events_, lastEvents_);
    }

    Rules rules_;  // before the world, which refers to it until it is gone
    std::deque<btBoxShape> shapes_;  // a deque, as the bodies keep pointers to their shapes
    BareBulletWorld world_;
    std::deque<Box> boxes_;          // pointed at by their Bullet bodies
    std::vector<btVector3> rays_;
    std::vector<Sweep> sweeps_;
    std::vector<Pair> events_, lastEvents_;
    const Box* player_ = nullptr;
    int cars_ = 0;
    long rayHits_ = 0;
    long follows_ = 0, carsFollowed_ = 0;
    long steps_ = 0, pairsSeen_ = 0, eventCount_ = 0;
};

}  // namespace bench
