// The bodies of a running match at one moment, rebuilt in a bare Bullet world and moved as the game
// moves them: each car's solid box driven along the road at its speed with its sensing box carried
// along, whatever moves without a body of its own (bullets, missiles, the ramp truck) carried at the
// speed it was seen to move, the rest standing, and the rays the player's car casts every step. All
// that runs past the farthest body is put back at the nearest, so that the contacts stay those of a
// busy road. What the match frames are measured against.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "bench/BareBulletWorld.hpp"
#include "engine/Engine.hpp"
#include "game/player/KZ_PlayerHandler.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "vehicle/VehicleController.hpp"

namespace bench {

class BareMatch {
public:
    /// The match's enabled colliders after one more `frame` (a frame of one physics step), which
    /// shows how fast those without a dynamic body move.
    template <class Frame>
    BareMatch(engine::Engine& engine, Frame&& frame) {
        std::vector<std::pair<const physics::BoxCollider*, engine::Vec3>> before;
        std::vector<physics::BoxCollider*> colliders;
        engine.findComponents(colliders);
        for (const physics::BoxCollider* collider : colliders) before.emplace_back(collider, collider->worldBounds().center);
        frame();
        colliders.clear();
        engine.findComponents(colliders);
        // Solid boxes first, so every car is known when its sensing box is added.
        std::stable_partition(colliders.begin(), colliders.end(), [](const physics::BoxCollider* c) { return !c->isTrigger(); });
        Bodies bodies;
        for (const physics::BoxCollider* collider : colliders) add(*collider, seenMoving(*collider, before), bodies);
        addRays(engine, bodies);
        for (const Car& car : cars_) nearZ_ = std::min(nearZ_, car.body->getWorldTransform().getOrigin().z());
        for (const Car& car : cars_) farZ_ = std::max(farZ_, car.body->getWorldTransform().getOrigin().z());
    }

    void step() {
        for (Car& car : cars_) {
            btTransform place = car.body->getWorldTransform();
            if (wrap(place)) car.body->setWorldTransform(place);
            car.body->setLinearVelocity(car.velocity);
            if (car.sensor) car.sensor->setWorldTransform(btTransform(place.getRotation(), place.getOrigin() + car.sensorOffset));
        }
        for (Mover& mover : movers_) {
            btTransform place = mover.object->getWorldTransform();
            place.getOrigin() += mover.velocity * engine::Engine::fixedStep;
            wrap(place);
            mover.object->setWorldTransform(place);
        }
        for (const Ray& ray : rays_) {
            const btVector3 from = ray.car->getWorldTransform().getOrigin();
            btCollisionWorld::ClosestRayResultCallback seen(from, from + ray.reach);
            world_.world().rayTest(seen.m_rayFromWorld, seen.m_rayToWorld, seen);
            rayHits_ += seen.hasHit();
        }
        world_.step();
    }
    int cars() const { return static_cast<int>(cars_.size()); }
    int movers() const { return static_cast<int>(movers_.size()); }

private:
    struct Car {
        btRigidBody* body;
        btVector3 velocity;
        btRigidBody* sensor = nullptr;
        btVector3 sensorOffset{0, 0, 0};
    };
    struct Mover {
        btRigidBody* object;
        btVector3 velocity;
    };
    struct Ray {
        btRigidBody* car;
        btVector3 reach;
    };

    // The game's bodies of the cars, in the order of cars_; only while the world is being built.
    using Bodies = std::vector<const physics::RigidBody*>;

    static btVector3 toBullet(engine::Vec3 v) { return {v.x, v.y, v.z}; }

    /// The speed of a collider without a dynamic body over the frame, zero for one that stood.
    static btVector3 seenMoving(const physics::BoxCollider& collider,
                                const std::vector<std::pair<const physics::BoxCollider*, engine::Vec3>>& before) {
        const physics::RigidBody* body = collider.attachedBody();
        if (body && !body->isKinematic) return {0, 0, 0};
        for (const auto& [seen, at] : before) {
            if (seen != &collider) continue;
            const engine::Vec3 now = collider.worldBounds().center;
            return toBullet({now.x - at.x, now.y - at.y, now.z - at.z}) / engine::Engine::fixedStep;
        }
        return {0, 0, 0};
    }

    bool wrap(btTransform& place) const {
        if (place.getOrigin().z() <= farZ_) return false;
        place.getOrigin().setZ(nearZ_);
        return true;
    }

    void add(const physics::BoxCollider& collider, btVector3 moving, Bodies& bodies) {
        const physics::Bounds bounds = collider.worldBounds();
        shapes_.push_back(boxShape(bounds.size()));
        btBoxShape& shape = shapes_.back();
        const physics::RigidBody* body = collider.attachedBody();
        if (!body || body->isKinematic) {
            if (moving.length2() == 0) {
                world_.add(0, shape, bounds.center, collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
                return;
            }
            btRigidBody& made = collider.isTrigger() ? world_.addTrigger(shape, bounds.center)
                                                     : world_.add(0, shape, bounds.center, btCollisionObject::CF_KINEMATIC_OBJECT);
            movers_.push_back({&made, moving});
            return;
        }
        Car* car = carOf(*body, bodies);
        if (collider.isTrigger()) {
            if (!car) return;
            const engine::Vec3 at = body->transform().position();
            car->sensor = &world_.addTrigger(shape, bounds.center);
            car->sensorOffset = toBullet({bounds.center.x - at.x, bounds.center.y - at.y, bounds.center.z - at.z});
            return;
        }
        if (car) return;  // one box a car, as the game's cars have
        btRigidBody& made = world_.add(body->mass, shape, bounds.center);
        made.setLinearFactor({1, 0, 1});  // as the game's cars: no rise or fall, no roll or pitch
        made.setAngularFactor({0, 1, 0});
        made.setDamping(body->drag, body->angularDrag);
        cars_.push_back({&made, toBullet(body->velocity())});
        bodies.push_back(body);
    }
    Car* carOf(const physics::RigidBody& body, const Bodies& bodies) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i] == &body) return &cars_[i];
        }
        return nullptr;
    }

    /// The player car feels for the ground once a step and looks to either side for cars it passes.
    void addRays(engine::Engine& engine, const Bodies& bodies) {
        const auto* player = engine.findComponent<vehicle::VehicleController>();
        const auto* body = player ? player->object().getComponent<physics::RigidBody>() : nullptr;
        Car* car = body ? carOf(*body, bodies) : nullptr;
        if (!car) return;
        rays_.push_back({car->body, {0, -player->groundCheckDistance, 0}});
        if (!engine.findComponent<game::KZ_PlayerHandler>()) return;
        const engine::Vec3 right = player->transform().right() * game::KZ_PlayerHandler::sideRay;
        rays_.push_back({car->body, toBullet(right)});
        rays_.push_back({car->body, -toBullet(right)});
    }

    std::deque<btBoxShape> shapes_;  // a deque, as the bodies keep pointers to their shapes
    BareBulletWorld world_;
    std::vector<Car> cars_;
    std::vector<Mover> movers_;
    std::vector<Ray> rays_;
    btScalar nearZ_ = 1e9f, farZ_ = -1e9f;
    long rayHits_ = 0;
};

}  // namespace bench
