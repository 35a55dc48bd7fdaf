#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace physics::internal {

struct BodyRecord;
struct ColliderRecord;

/// One Bullet collision object: a rigid body carrying its solid colliders, or a single collider on
/// its own (a trigger, or a static solid).
struct Proxy {
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a body's proxy
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btBoxShape>> childShapes;  // the boxes of a compound shape
    std::vector<ColliderRecord*> colliders;                // in child order
    BodyRecord* body = nullptr;  // the body this proxy is, or the one its collider is attached to
    bool ofBody = false;
    bool trigger = false;
    bool dynamic = false;
    bool inWorld = false;
    int layer = -1;       // the layer it was added to the world with
    bool hidden = false;  // in the world but meeting nothing and not simulated (a parked component)
    // A collider's own proxy whose broadphase box is the one Bullet would work out from its place now
    // (it was last handed over by us, and Bullet never moves such a proxy itself).
    bool boxCurrent = false;
    // Moved since the step's pass with its broadphase box left where it was: the step's pass works the
    // box out, and until then queries meet the proxy by testing it on its own.
    bool boxBehind = false;
    // A body with no solid collider (it only carries triggers): it meets nothing, so its broadphase
    // box is parked far from the play once and the steps and moves leave it there.
    bool boxAway = false;

    /// The collider of a shape part as Bullet reports it (-1 when the shape is a single box).
    ColliderRecord* colliderAt(int childIndex) const {
        if (colliders.size() == 1) return colliders.front();
        if (childIndex >= 0 && childIndex < static_cast<int>(colliders.size())) return colliders[childIndex];
        return nullptr;
    }
    static Proxy* of(const btCollisionObject* object) { return static_cast<Proxy*>(object->getUserPointer()); }
};

}  // namespace physics::internal
