/*
 * Builds the matrices that take a point from an object's own space through the world and the
 * camera to the screen, and applies them. Vectors are columns, so in a product the right-hand
 * matrix acts first.
 */
#include "desktop/Mat4.hpp"

#include <cmath>
#include <numbers>

namespace desktop {

Mat4 Mat4::translation(engine::Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::rotation(engine::Quat q) {
    // A rotation's columns are the images of the three axes, so rotating each unit axis gives the
    // matrix directly.
    const engine::Vec3 x = q * engine::Vec3::right();
    const engine::Vec3 y = q * engine::Vec3::up();
    const engine::Vec3 z = q * engine::Vec3::forward();
    Mat4 r;
    const engine::Vec3 columns[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = columns[c].x;
        r.at(1, c) = columns[c].y;
        r.at(2, c) = columns[c].z;
    }
    return r;
}

Mat4 Mat4::placement(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) {
    Mat4 r = Mat4::rotation(rotation);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scales columns, not rows, so the scale acts along the object's own axes before it is
    // rotated.
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) r.at(row, c) *= s[c];
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Mat4 Mat4::perspective(float fieldOfView, float aspect, float nearClip, float farClip) {
    // Dividing by 360 rather than 180 halves the angle as it turns to radians: 90 degrees gives
    // tan(45) = 1, so f is 1.
    const float f = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Mat4 r;
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    r.at(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    r.at(3, 2) = -1;
    return r;
}

Mat4 Mat4::view(engine::Vec3 cameraPosition, engine::Quat cameraRotation) {
    // Inverse of the camera's rigid placement, then z mirrored: the engine looks down +z, OpenGL down -z.
    Mat4 inverseRotation = Mat4::rotation(cameraRotation.inverse());
    Mat4 r = inverseRotation * Mat4::translation(-cameraPosition);
    // Negates the whole row, translation included: a point 5 units ahead of the camera ends at z =
    // -5.
    for (int c = 0; c < 4; ++c) r.at(2, c) = -r.at(2, c);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
            r.at(row, c) = sum;
        }
    }
    return r;
}

engine::Vec3 Mat4::transformPoint(engine::Vec3 p) const {
    const float v[4] = {p.x, p.y, p.z, 1};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) out[row] += at(row, k) * v[k];
    }
    // With w near zero there is no finite point to divide out, so the undivided coordinates are
    // returned.
    const float w = std::abs(out[3]) > 1e-12f ? out[3] : 1.0f;
    return {out[0] / w, out[1] / w, out[2] / w};
}

std::array<float, 9> Mat4::normalMatrix() const {
    auto a = [this](int r, int c) { return at(r, c); };
    // Cofactor matrix C(r, c), stored column-major for glUniformMatrix3fv.
    std::array<float, 9> cof{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Cyclic indices build the cofactor signs in, so no alternating plus and minus is
            // needed.
            const int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (c + 1) % 3, c1 = (c + 2) % 3;
            cof[c * 3 + r] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
        }
    }
    const float det = a(0, 0) * cof[0] + a(0, 1) * cof[3] + a(0, 2) * cof[6];
    // A mirroring scale such as (-1, 1, 1) gives cofactors (1, -1, -1) on the diagonal; negated
    // they are (-1, 1, 1), which mirrors normals correctly. Lengths are not restored to one.
    if (det < 0) {
        for (float& v : cof) v = -v;
    }
    return cof;
}

}  // namespace desktop
