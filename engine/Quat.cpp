/*
 * Builds rotations from Euler angles, from an axis and angle or from a viewing direction, reads
 * them back as Euler angles, and blends or compares two of them. fromEuler and toEuler share one
 * turn order and work in double, so a change to either must be matched in the other. slerp and
 * angleBetween treat a quaternion and its negation as the same rotation; slerp also reads a dot
 * product as a cosine, so it expects unit inputs.
 */
#include "engine/Quat.hpp"

#include <algorithm>
#include <numbers>

#include "engine/PortableMath.hpp"

namespace engine {

namespace {
constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float radiansToDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr double degreesToRadiansExact = std::numbers::pi / 180.0;
constexpr double radiansToDegreesExact = 180.0 / std::numbers::pi;

/// 0 to 360, and never -0 or a value that rounds to 360 as a float.
float wrapDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    // Adding 0.0f turns -0 into +0. A tiny negative such as -1e-9 becomes just under 360 above and
    // rounds to 360.0f here, hence the test below.
    const float wrapped = static_cast<float>(degrees) + 0.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Euler conversions work in double, so that whole angles read back whole ("0 90 0", not "0 89.99999 0").
struct ExactQuat {
    double x, y, z, w;
    ExactQuat operator*(const ExactQuat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
};

// Turns by the whole of `degrees` about x, y or z (axis 0, 1, 2); 90 about y gives y = w = 0.7071.
ExactQuat halfTurn(double degrees, int axis) {
    const double half = degrees * degreesToRadiansExact * 0.5;
    ExactQuat q{0, 0, 0, std::cos(half)};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(half);
    return q;
}
}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.normalized();
    const float half = degrees * degreesToRadians * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 degrees) {
    const ExactQuat q = halfTurn(degrees.y, 1) * halfTurn(degrees.x, 0) * halfTurn(degrees.z, 2);
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

Vec3 Quat::toEuler() const {
    // Inverse of yaw * pitch * roll.
    const double qx = x, qy = y, qz = z, qw = w;
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const double sinPitch = std::clamp(2.0 * (qw * qx - qy * qz), -1.0, 1.0);
    const double pitch = std::asin(sinPitch);
    double yaw, roll;
    // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis, so the
    // whole turn goes to yaw: pitch 90, yaw 30, roll 10 reads back as yaw 20, roll 0.
    if (std::abs(sinPitch) < 0.9999) {
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        roll = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        roll = 0;
    }
    return {wrapDegrees(pitch * radiansToDegreesExact), wrapDegrees(yaw * radiansToDegreesExact),
            wrapDegrees(roll * radiansToDegreesExact)};
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    return len > 1e-9f ? Quat{x / len, y / len, z / len, w / len} : identity();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    Vec3 r = cross(up, f).normalized();
    // `up` parallel to the view gives no sideways direction, as when looking straight up, so
    // another reference replaces it.
    if (r.lengthSquared() < 1e-12f) r = cross(Vec3::forward(), f).normalized();
    const Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f.
    const float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch divides by four times a component that is at least one half, so s never nears
    // zero; identity has trace 3, giving s = 4 and w = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

Quat slerp(Quat a, Quat b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Nearly equal rotations would divide by a sine close to zero; a straight blend, rescaled to
    // unit length, serves instead.
    if (cosine > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float angle = portable::acos(cosine);
    const float sa = std::sin(angle);
    const float wa = std::sin((1 - t) * angle) / sa;
    const float wb = std::sin(t * angle) / sa;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
    // From the difference rotation's half-angle sine and cosine: acos of a dot product near 1 cannot
    // tell apart angles below a few hundredths of a degree.
    const Quat d = a.inverse() * b;
    const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The absolute value folds the result into 0 to 180: a 270 degree difference reads as 90.
    return 2.0f * portable::atan2(sine, std::abs(d.w)) * radiansToDegrees;
}

}  // namespace engine
