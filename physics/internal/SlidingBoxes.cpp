#include "physics/internal/SlidingBoxes.hpp"

#include <algorithm>
#include <cmath>

namespace physics::internal {

namespace {

// How far a box of `half` extents along the axes of `basis` reaches along `axis`.
btScalar reach(const btMatrix3x3& basis, const btVector3& half, const btVector3& axis) {
    return half.x() * std::abs(basis.getColumn(0).dot(axis)) + half.y() * std::abs(basis.getColumn(1).dot(axis)) +
           half.z() * std::abs(basis.getColumn(2).dot(axis));
}

}  // namespace

bool slidingBoxMeets(const btVector3& half, const btTransform& from, const btVector3& move, const btVector3& otherHalf,
                     const btTransform& other) {
    const btMatrix3x3& basis = from.getBasis();
    const btMatrix3x3& otherBasis = other.getBasis();
    const btVector3 apart = other.getOrigin() - from.getOrigin();
    btScalar enter = 0, leave = 1;
    // On one axis the two overlap while the distance of the centres along it is within both reaches.
    const auto overlapsAlong = [&](const btVector3& axis) {
        const btScalar length2 = axis.length2();
        if (length2 < btScalar(1e-10)) return true;  // two parallel edges: the face axes decide
        const btScalar within = reach(basis, half, axis) + reach(otherBasis, otherHalf, axis);
        const btScalar gap = apart.dot(axis);
        const btScalar speed = move.dot(axis);
        const btScalar still = within * btScalar(1e-6);
        if (std::abs(speed) <= still) return std::abs(gap) <= within;
        btScalar first = (gap - within) / speed, last = (gap + within) / speed;
        if (first > last) std::swap(first, last);
        enter = std::max(enter, first);
        leave = std::min(leave, last);
        return enter <= leave;
    };
    for (int i = 0; i < 3; ++i) {
        if (!overlapsAlong(basis.getColumn(i)) || !overlapsAlong(otherBasis.getColumn(i))) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!overlapsAlong(basis.getColumn(i).cross(otherBasis.getColumn(j)))) return false;
        }
    }
    return true;
}

}  // namespace physics::internal
