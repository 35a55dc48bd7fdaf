/*
 * Stands between the components and two helpers: the scene, which holds the Bullet objects and the
 * records, and the contact tracker, which collects a step's contacts and reports them. A
 * component's two record pointers tell its state: registered, parked while disabled, or unknown to
 * the scene. The add, remove and forget calls move it between these states.
 */
#include "physics/PhysicsWorld.hpp"

#include "engine/Engine.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "physics/internal/BulletScene.hpp"
#include "physics/internal/ContactTracker.hpp"

namespace physics {

PhysicsWorld::PhysicsWorld(engine::Engine& engine)
    : engine_(engine),
      contacts_(std::make_unique<internal::ContactTracker>()),
      scene_(std::make_unique<internal::BulletScene>()) {
    // Done last, when both helpers exist, since components reach them through the engine from here
    // on.
    engine_.setPhysics(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Components can outlive this world, so their record pointers are cleared before the records
    // are freed.
    scene_->detachAll();
    if (engine_.physics() == this) engine_.setPhysics(nullptr);
}

PhysicsWorld* PhysicsWorld::of(const engine::Engine& engine) { return dynamic_cast<PhysicsWorld*>(engine.physics()); }

void PhysicsWorld::step(float seconds) {
    // The scene fills the tracker's list and has written the bodies back by the time contacts are
    // dispatched, so components told of a contact see the transforms after the step.
    scene_->step(seconds, contacts_->beginStep());
    contacts_->dispatch();
}

std::optional<RaycastHit> PhysicsWorld::raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, TriggerQuery triggers,
                                                const RigidBody* ignore) {
    return scene_->raycast(origin, direction, maxDistance, layerMask, triggers, ignore);
}

int PhysicsWorld::broadphasePairs() const { return scene_->broadphasePairs(); }

bool PhysicsWorld::layersCollide(int a, int b) const { return scene_->matrix().collides(a, b); }

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    // Setting what already holds ends here and does not trigger matrixChanged.
    if (scene_->matrix().collides(a, b) == collide) return;
    scene_->matrix().setCollides(a, b, collide);
    scene_->matrixChanged();
}

engine::Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }

void PhysicsWorld::setGravity(engine::Vec3 gravity) { scene_->setGravity(gravity); }

void PhysicsWorld::addBody(RigidBody& body) {
    if (body.record()) return;
    if (body.parkedRecord()) {
        scene_->unparkBody(*body.parkedRecord());
    } else {
        scene_->addBody(body);
    }
}

void PhysicsWorld::removeBody(RigidBody& body) {
    if (body.record()) scene_->parkBody(*body.record());
}

void PhysicsWorld::forgetBody(RigidBody& body) {
    // A body can be destroyed while enabled or while parked; whichever pointer is set leads to its
    // one record.
    if (internal::BodyRecord* record = body.record() ? body.record() : body.parkedRecord()) scene_->forgetBody(*record);
}

void PhysicsWorld::addCollider(BoxCollider& collider) {
    if (collider.record()) return;
    if (collider.parkedRecord()) {
        scene_->unparkCollider(*collider.parkedRecord());
    } else {
        scene_->addCollider(collider);
    }
}

void PhysicsWorld::removeCollider(BoxCollider& collider) {
    if (!collider.record()) return;
    scene_->parkCollider(*collider.record());
    contacts_->colliderRemoved(collider);
}

void PhysicsWorld::forgetCollider(BoxCollider& collider) {
    // The tracker is told even when the collider has no record, and before the scene frees the one
    // it may have.
    contacts_->colliderDestroyed(collider);
    if (internal::ColliderRecord* record = collider.record() ? collider.record() : collider.parkedRecord())
        scene_->forgetCollider(*record);
}

void PhysicsWorld::velocityChanged(RigidBody& body) {
    // A disabled body has no record: the velocity waits in the component and reaches Bullet when
    // the body is placed in the world again.
    if (body.record()) scene_->applyVelocity(*body.record());
}

}  // namespace physics
