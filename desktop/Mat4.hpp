#pragma once

#include <array>

#include "engine/Quat.hpp"
#include "engine/Vec3.hpp"

namespace desktop {

/// A 4x4 matrix in OpenGL's column-major order: element (row r, column c) is m[c * 4 + r].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 translation(engine::Vec3 t);
    static Mat4 rotation(engine::Quat q);
    /// Translation * rotation * scale: an object's placement.
    static Mat4 placement(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    /// OpenGL projection (looking down -z, depth -1 to 1); `fieldOfView` is vertical, in degrees.
    static Mat4 perspective(float fieldOfView, float aspect, float nearClip, float farClip);
    /// The engine's world (+z forward, left-handed) seen from a camera, in OpenGL eye space
    /// (looking down -z, right-handed).
    static Mat4 view(engine::Vec3 cameraPosition, engine::Quat cameraRotation);

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    engine::Vec3 transformPoint(engine::Vec3 p) const;

    /// The 3x3 matrix that carries normals (cofactors of the upper 3x3, turned to keep handedness);
    /// unlike the inverse transpose it stays usable for flat scales such as a plane of zero height.
    std::array<float, 9> normalMatrix() const;
};

}  // namespace desktop
