#include "desktop/Frustum.hpp"

#include <cmath>

namespace desktop {

Frustum::Frustum(const Mat4& m) {
    // Clip space keeps -w <= x, y, z <= w: each bound is the last row plus or minus another.
    const auto plane = [&](int row, float sign) {
        return Plane{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1), m.at(3, 2) + sign * m.at(row, 2),
                     m.at(3, 3) + sign * m.at(row, 3)};
    };
    planes_ = {plane(0, 1), plane(0, -1), plane(1, 1), plane(1, -1), plane(2, 1), plane(2, -1)};
}

bool Frustum::mayShowUnitBox(const Mat4& model) const {
    for (const Plane& p : planes_) {
        const auto along = [&](int column) {
            return p.x * model.at(0, column) + p.y * model.at(1, column) + p.z * model.at(2, column);
        };
        // The box's centre against the plane, and how far its half-axes reach across it.
        const float centre = along(3) + p.w;
        const float reach = 0.5f * (std::abs(along(0)) + std::abs(along(1)) + std::abs(along(2)));
        if (centre + reach < 0) return false;
    }
    return true;
}

bool Frustum::mayShowBall(engine::Vec3 centre, float radius) const {
    for (const Plane& p : planes_) {
        // The planes are not normalised: the radius is measured in each one's own scale.
        const float scale = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius * scale) return false;
    }
    return true;
}

}  // namespace desktop
