/*
 * Works out world placement from local placement on demand by walking up the parents to the root;
 * no world value is stored. The world setters convert into the parent's space and go through the
 * local setters, which take a new change stamp. The two version calls walk the same chain for its
 * newest stamp.
 */
#include "engine/Transform.hpp"

#include "engine/Object.hpp"

namespace engine {

namespace {
const Transform* parentOf(const Transform& t) {
    const Object* parent = t.object().parent();
    return parent ? &parent->transform() : nullptr;
}
}  // namespace

void Transform::setLocalPosition(Vec3 position) {
    localPosition_ = position;
    markChanged();
}

void Transform::setLocalRotation(Quat rotation) {
    localRotation_ = rotation.normalized();
    markChanged();
}

void Transform::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    markChanged();
}

Transform::World Transform::world() const {
    const Transform* parent = parentOf(*this);
    if (!parent) return {localPosition_, localRotation_, localScale_};
    const World up = parent->world();
    return {transformPoint(up, localPosition_), up.rotation * localRotation_, engine::scale(up.scale, localScale_)};
}

Vec3 Transform::transformPoint(const World& world, Vec3 local) {
    // Scale first, then rotate, then move. inverseTransformPoint undoes these steps in reverse, so
    // the two must change together.
    return world.position + world.rotation * engine::scale(world.scale, local);
}

Vec3 Transform::position() const {
    const Transform* parent = parentOf(*this);
    return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* parent = parentOf(*this);
    return parent ? parent->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentOf(*this);
    return parent ? engine::scale(parent->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 position) {
    const Transform* parent = parentOf(*this);
    setLocalPosition(parent ? parent->inverseTransformPoint(position) : position);
}

void Transform::setRotation(Quat rotation) {
    const Transform* parent = parentOf(*this);
    // rotation() puts the parent's rotation on the left, so its inverse must also go on the left
    // to cancel it.
    setLocalRotation(parent ? parent->rotation().inverse() * rotation : rotation);
}

Vec3 Transform::transformPoint(Vec3 local) const { return transformPoint(world(), local); }

Vec3 Transform::inverseTransformPoint(Vec3 point) const {
    const World placed = world();
    const Vec3 s = placed.scale;
    const Vec3 unrotated = placed.rotation.inverse() * (point - placed.position);
    // With no rotation, position x 10 and scale x 2, a point at x 14 gives (14 - 10) / 2 = 2. An
    // axis of scale 0 has no inverse and gives 0 instead of dividing by zero.
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0, s.z != 0 ? unrotated.z / s.z : 0};
}

void Transform::lookAt(Vec3 target, Vec3 up) { setRotation(Quat::lookRotation(target - position(), up)); }

std::uint64_t Transform::worldVersion() const {
    std::uint64_t newest = 0;
    // With stamp 5 here and 7 on the parent the answer is 7; the next change to either takes a
    // stamp above both, so the answer rises.
    for (const Transform* t = this; t; t = parentOf(*t)) newest = newest > t->version_ ? newest : t->version_;
    return newest;
}

std::uint64_t Transform::hierarchyVersion() const {
    std::uint64_t newest = 0;
    for (const Transform* t = this; t; t = parentOf(*t)) newest = newest > t->reparented_ ? newest : t->reparented_;
    return newest;
}

}  // namespace engine
