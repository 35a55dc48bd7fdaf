// The bodies of a running match rebuilt in a bare Bullet world, as a program on Bullet alone would
// have them, each following its collider in the match: before each bare step (untimed) every box is
// put where the match has it, a car's with the car's velocity, so that Bullet meets the same road.
// Every collider of the match has its box, in the world while the collider is on the road: the
// parked ones (pooled bullets, cars off the road) are taken out and put back when they come back, so
// the step meets only what is on the road. A car's box is a dynamic body whether the car was on the
// road or parked when this was built. A car's box is solid or, while the car is passable (under the player's turbo ram), passes
// through others; its other boxes (the sensing volume ahead) are carried with it; a box without a
// dynamic body (road, bullets, missiles, pick-ups, the ramp truck) is moved by hand. Each step also
// casts the rays the player's car casts: the ground below it and either side. What the match frames
// are measured against.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "bench/BareBulletWorld.hpp"
#include "engine/Engine.hpp"
#include "engine/Layers.hpp"
#include "engine/Ref.hpp"
#include "game/player/KZ_PlayerHandler.hpp"
#include "physics/BoxCollider.hpp"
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
    explicit BareMatch(engine::Engine& engine) {
        std::vector<physics::BoxCollider*> colliders;
        engine.findComponents(colliders, true);
        // A car's own box first, so that its other boxes find the car.
        const int sensing = engine::Layers::byName("TrafficCarVolume");
        const auto rank = [sensing](const physics::BoxCollider* c) { return c->object().layer() == sensing ? 1 : 0; };
        std::stable_sort(colliders.begin(), colliders.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
        for (const physics::BoxCollider* collider : colliders) add(*collider, rank(collider) == 1);
        findPlayer(engine);
        follow();
    }

    /// The match's places, velocities and passable cars handed over, as the match itself would step next.
    void follow() {
        ++follows_;
        for (Box& box : boxes_) {
            const physics::BoxCollider* collider = box.collider.get();
            if (!collider || !collider->isActiveAndEnabled()) {
                park(box);
                continue;
            }
            const engine::Vec3 at = collider->worldBounds().center;
            const btTransform place(btQuaternion::getIdentity(), {at.x, at.y, at.z});
            box.bullet->setWorldTransform(place);
            box.bullet->setInterpolationWorldTransform(place);
            if (box.parked) {
                world_.world().addRigidBody(box.bullet);
                box.parked = false;
            }
            if (!box.car) continue;
            ++carsFollowed_;
            const physics::RigidBody* body = box.body.get();
            const engine::Vec3 v = body ? body->velocity() : engine::Vec3{};
            box.bullet->setLinearVelocity({v.x, v.y, v.z});
            const int flags = box.bullet->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
            box.bullet->setCollisionFlags(flags | (collider->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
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
    }
    int cars() const { return cars_; }
    int boxes() const { return static_cast<int>(boxes_.size()); }
    /// How many cars drove in the bare world's steps, on average (as many as on the match's road).
    double carsOnRoad() const { return follows_ > 0 ? static_cast<double>(carsFollowed_) / static_cast<double>(follows_) : 0; }

private:
    struct Box {
        btRigidBody* bullet;
        engine::Ref<const physics::BoxCollider> collider;
        engine::Ref<const physics::RigidBody> body;
        bool car = false;  // a car's own box, driven by its velocity
        bool parked = false;
    };

    void add(const physics::BoxCollider& collider, bool sensing) {
        const physics::Bounds bounds = collider.worldBounds();
        shapes_.push_back(boxShape(bounds.size()));
        btBoxShape& shape = shapes_.back();
        const physics::RigidBody* body = bodyOf(collider);
        if (!body || body->isKinematic || sensing || ownsCar(*body)) {
            // Moved by hand: a trigger or a moving solid as a kinematic box, the rest static.
            const bool moves = collider.isTrigger() || (body && body->isKinematic);
            btRigidBody& made = collider.isTrigger() ? world_.addTrigger(shape, bounds.center)
                                                     : world_.add(0, shape, bounds.center, moves ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
            boxes_.push_back({&made, collider, body, false, false});
            return;
        }
        btRigidBody& made = world_.add(body->mass, shape, bounds.center);
        made.setLinearFactor({1, 0, 1});  // as the game's cars: no rise or fall, no roll or pitch
        made.setAngularFactor({0, 1, 0});
        made.setDamping(bulletDamping(body->drag), bulletDamping(body->angularDrag));
        boxes_.push_back({&made, collider, body, true, false});
        ++cars_;
    }
    /// The body a collider moves with, whether its car is on the road or parked (then the collider's
    /// own attachedBody() has none).
    static const physics::RigidBody* bodyOf(const physics::BoxCollider& collider) {
        for (const engine::Object* o = &collider.object(); o; o = o->parent()) {
            if (const auto* body = o->getComponent<physics::RigidBody>()) return body->enabled() ? body : nullptr;
        }
        return nullptr;
    }
    bool ownsCar(const physics::RigidBody& body) const {
        return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& box) { return box.car && box.body.get() == &body; });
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

    std::deque<btBoxShape> shapes_;  // a deque, as the bodies keep pointers to their shapes
    BareBulletWorld world_;
    std::deque<Box> boxes_;          // the player's is pointed at
    std::vector<btVector3> rays_;
    const Box* player_ = nullptr;
    int cars_ = 0;
    long rayHits_ = 0;
    long follows_ = 0, carsFollowed_ = 0;
};

}  // namespace bench
