// A Bullet world set up by hand, as a program on Bullet alone would have it: what the benchmarks
// measure the engine's physics against.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Vec3.hpp"

namespace bench {

inline btBoxShape boxShape(engine::Vec3 size) { return btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f); }

inline btTransform placedAt(engine::Vec3 place) { return btTransform(btQuaternion::getIdentity(), {place.x, place.y, place.z}); }

class BareBulletWorld {
public:
    BareBulletWorld()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity({0, -9.81f, 0});
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;
    ~BareBulletWorld() {
        for (auto& body : bodies_) {
            if (body->isInWorld()) world_.removeRigidBody(body.get());
        }
    }

    /// A box body in the world: static at mass 0, kinematic or a trigger by `flags`; moving ones never sleep.
    btRigidBody& add(float mass, btBoxShape& shape, engine::Vec3 place, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = placedAt(place);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies_.back();
        body.setCollisionFlags(body.getCollisionFlags() | flags);
        if (mass > 0 || flags & btCollisionObject::CF_KINEMATIC_OBJECT) body.setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(&body);
        return body;
    }
    /// A kinematic box that reports overlaps and pushes nothing.
    btRigidBody& addTrigger(btBoxShape& shape, engine::Vec3 place) {
        return add(0, shape, place, btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }

    void step() { world_.stepSimulation(engine::Engine::fixedStep, 0, engine::Engine::fixedStep); }
    btDiscreteDynamicsWorld& world() { return world_; }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace bench
