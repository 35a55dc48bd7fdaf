#pragma once

#include <array>

#include "desktop/Mat4.hpp"

namespace desktop {

/// The part of the world a camera sees, as six planes taken from its view-projection matrix.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// Whether any of the box from -0.5 to 0.5 on each axis, placed by `model`, may be in view
    /// (every generated mesh fits that box). Never false for a box that shows; now and then true
    /// for one just outside a corner.
    bool mayShowUnitBox(const Mat4& model) const;

    /// Whether any of the ball of `radius` around `centre` may be in view; as loose at the corners.
    bool mayShowBall(engine::Vec3 centre, float radius) const;

private:
    struct Plane {
        float x, y, z, w;  // in view where x*px + y*py + z*pz + w >= 0
    };
    std::array<Plane, 6> planes_;
};

}  // namespace desktop
