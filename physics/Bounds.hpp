/*
 * An axis-aligned box kept as centre and half size, with its corners worked out on demand. The
 * tests treat each axis separately and count the surface as part of the box. Extents must not be
 * negative, or the lower corner would pass the upper one.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Vec3.hpp"

namespace physics {

/// A world-aligned box, as wide as what it bounds.
struct Bounds {
    engine::Vec3 center;
    engine::Vec3 extents;  // half the size along each axis

    engine::Vec3 min() const { return center - extents; }
    engine::Vec3 max() const { return center + extents; }
    engine::Vec3 size() const { return extents * 2.0f; }

    bool contains(engine::Vec3 p) const {
        const engine::Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    engine::Vec3 closestPoint(engine::Vec3 p) const {
        const engine::Vec3 lo = min(), hi = max();
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    }
    bool intersects(const Bounds& other) const {
        const engine::Vec3 d = center - other.center;
        const engine::Vec3 reach = extents + other.extents;
        // With x extents 1 and 2, boxes overlap on x up to a centre distance of 3.
        return std::abs(d.x) <= reach.x && std::abs(d.y) <= reach.y && std::abs(d.z) <= reach.z;
    }
};

}  // namespace physics
