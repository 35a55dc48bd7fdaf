#pragma once

#include <cstdint>

#include "engine/Quat.hpp"
#include "engine/Vec3.hpp"

namespace engine {

class Object;

/// An object's placement: local position, rotation and scale relative to its parent.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);

    /// Position, rotation and lossy scale in the world, worked out together in one walk up the
    /// hierarchy (the very values the three calls give).
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    World world() const;
    /// `local` in the world, given this placement's `world()`.
    static Vec3 transformPoint(const World& world, Vec3 local);

    Vec3 position() const;
    Quat rotation() const;
    /// Product of the scales up the hierarchy (rotations are taken as not shearing).
    Vec3 lossyScale() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);

    /// Euler angles in degrees, each 0 to 360.
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    /// Moves by `delta` in world space.
    void translate(Vec3 delta) { setPosition(position() + delta); }
    /// Turns by Euler angles (degrees) about the object's own axes.
    void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * Quat::fromEuler(degrees)); }
    /// Turns +z towards `target`.
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    /// Changes whenever this placement or an ancestor's changes (also on reparenting); lets physics
    /// spot teleports cheaply. Never goes back to a value seen before.
    std::uint64_t worldVersion() const;
    void markChanged() { version_ = ++lastStamp_; }
    /// Changes whenever this object or an ancestor is moved under another parent.
    std::uint64_t hierarchyVersion() const;
    void markReparented() {
        markChanged();
        reparented_ = version_;
    }
    /// The stamp of the latest change to any placement: unchanged means nothing has moved since.
    static std::uint64_t lastChangeStamp() { return lastStamp_; }

    Object& object() const { return owner_; }

private:
    Object& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    std::uint64_t reparented_ = 0;
    // Stamps come from one rising counter, so the newest change on a chain always has the largest one:
    // a sum of per-object counters could come out equal after a reparent.
    static inline std::uint64_t lastStamp_ = 0;
};

}  // namespace engine
