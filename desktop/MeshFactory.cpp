/*
 * Generates the game's shapes as vertex and index lists in memory. build picks a shape's method,
 * which composes it from boxes, cylinders, spheres and spindles; these helpers append to the mesh
 * they are given, so parts pile up in one list. Their triangles go through addTriangle, which
 * reads the normals already stored, so vertices must be added before the triangles that use them.
 * Vehicles and effects are laid out in convenient units and finish with fitToUnitBox, which has to
 * come last because it measures everything added so far.
 */
#include "desktop/MeshFactory.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace desktop {

using engine::Vec3;

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

// Returns the new vertex's index for addTriangle. Indices are 16 bits wide, so one mesh can
// address at most 65536 vertices, all its parts together.
std::uint16_t addVertex(MeshData& mesh, Vec3 position, Vec3 normal, PartColour colour) {
    mesh.vertices.push_back({{position.x, position.y, position.z},
                             {normal.x, normal.y, normal.z},
                             {colour.r, colour.g, colour.b},
                             colour.tint});
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

Vec3 positionOf(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 normalOf(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

// Winds the triangle so that its face points the way its vertex normals do.
void addTriangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const Vec3 pa = positionOf(mesh.vertices[a]);
    const Vec3 face = engine::cross(positionOf(mesh.vertices[b]) - pa, positionOf(mesh.vertices[c]) - pa);
    const Vec3 normals = normalOf(mesh.vertices[a]) + normalOf(mesh.vertices[b]) + normalOf(mesh.vertices[c]);
    // Swapping two corners reverses the winding, so callers may list corners in either direction
    // as long as the normals are right. Summing three normals gives curved surfaces a fair average
    // direction to compare with.
    if (engine::dot(face, normals) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners must follow each other round the edge, since the quad is split along the diagonal from
// corner 0 to corner 2. The four vertices belong to this quad alone, which keeps its edges sharp
// in the shading.
void addQuad(MeshData& mesh, const Vec3 (&corners)[4], Vec3 normal, PartColour colour) {
    std::uint16_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = addVertex(mesh, corners[k], normal, colour);
    addTriangle(mesh, i[0], i[1], i[2]);
    addTriangle(mesh, i[0], i[2], i[3]);
}

float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A point `along` the axis and at `u`, `v` on the two other axes, in a fixed cyclic order.
Vec3 onAxes(int axis, float along, float u, float v) {
    // Axis 1 shows the cycle: u lands on z and v on x, that is on (axis + 1) % 3 and (axis + 2) %
    // 3. addBox relies on this order.
    switch (axis) {
        case 0: return {along, u, v};
        case 1: return {v, along, u};
        default: return {u, v, along};
    }
}

// Scales the mesh so that its bounds fill -0.5 to 0.5; normals follow the inverse scale. Per axis in
// arrays: indexing past a Vec3's x to reach y and z is undefined, and clang's optimiser takes it so.
void fitToUnitBox(MeshData& mesh) {
    // Starting from the opposite extremes lets the first vertex set both bounds, wherever the mesh
    // lies.
    float low[3], high[3];
    std::fill(std::begin(low), std::end(low), std::numeric_limits<float>::max());
    std::fill(std::begin(high), std::end(high), -std::numeric_limits<float>::max());
    for (const MeshVertex& v : mesh.vertices) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], v.position[k]);
            high[k] = std::max(high[k], v.position[k]);
        }
    }
    for (MeshVertex& v : mesh.vertices) {
        float n[3];
        for (int k = 0; k < 3; ++k) {
            // The mesh needs some thickness on each axis, because the extent is a divisor. With
            // bounds -1 to 3 the middle is 1 and the extent 4, so 3 becomes (3 - 1) / 4 = 0.5.
            const float extent = high[k] - low[k];
            v.position[k] = (v.position[k] - (low[k] + high[k]) * 0.5f) / extent;
            // Positions are divided by the extent, so normals are multiplied by it to stay square
            // to the stretched surface; the length is put right afterwards.
            n[k] = v.normal[k] * extent;
        }
        const Vec3 normal = Vec3{n[0], n[1], n[2]}.normalized();
        v.normal[0] = normal.x;
        v.normal[1] = normal.y;
        v.normal[2] = normal.z;
    }
}

constexpr PartColour tyre = PartColour::fixed(0.08f, 0.08f, 0.09f);
constexpr PartColour hub = PartColour::fixed(0.65f, 0.66f, 0.68f);
constexpr PartColour glass = PartColour::fixed(0.12f, 0.16f, 0.22f);
constexpr PartColour headlamp = PartColour::fixed(1.0f, 0.97f, 0.8f);
constexpr PartColour taillamp = PartColour::fixed(0.75f, 0.04f, 0.04f);
constexpr PartColour trim = PartColour::fixed(0.15f, 0.15f, 0.16f);

}  // namespace

MeshData MeshFactory::build(engine::MeshShape shape) {
    switch (shape) {
        case engine::MeshShape::Box: return box();
        case engine::MeshShape::Cylinder: return cylinder();
        case engine::MeshShape::Plane: return plane();
        case engine::MeshShape::Sphere: return sphere();
        case engine::MeshShape::Car: return car();
        case engine::MeshShape::Truck: return truck();
        case engine::MeshShape::Grid: return plane();  // until its own geometry is built
        case engine::MeshShape::Tracer: return tracer();
        case engine::MeshShape::Flash: return flash();
        case engine::MeshShape::Fireball: return fireball();
        case engine::MeshShape::SmokePuff: return smokePuff();
    }
    // Reached only by a value that matches no case above, which then still gets a visible mesh.
    return box();
}

MeshData MeshFactory::box() {
    MeshData mesh;
    addBox(mesh, {}, Vec3::one(), PartColour::tinted());
    return mesh;
}

MeshData MeshFactory::cylinder() {
    MeshData mesh;
    // Radius 0.5 and length 1 along y already fill the unit box, so no fitting follows.
    addCylinder(mesh, {}, 0.5f, 1, 1, 20, PartColour::tinted());
    return mesh;
}

MeshData MeshFactory::plane() {
    MeshData mesh;
    // Must not go through fitToUnitBox: its height is zero, and that would be the divisor. It has
    // one face only, wound to be seen from above.
    addQuad(mesh, {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}, Vec3::up(),
            PartColour::tinted());
    return mesh;
}

MeshData MeshFactory::sphere() {
    MeshData mesh;
    addSphere(mesh, {}, 0.5f, 10, 16, PartColour::tinted());
    return mesh;
}

// Built in metres as a 2 x 1.45 x 4.5 m saloon, then fitted to the unit box.
MeshData MeshFactory::car() {
    // The front is at +z, where the headlamps are. Lamps are centred on the body's end faces at
    // 2.2 and -2.2, so half their 4 cm depth stands out and they do not share a plane with the
    // paint.
    MeshData mesh;
    addBox(mesh, {0, 0.58f, 0}, {1.9f, 0.56f, 4.4f}, PartColour::tinted());
    addBox(mesh, {0, 0.33f, 0}, {1.7f, 0.12f, 4.2f}, trim);
    // Spans 0.85 to 1.31 m in height, sinking 1 cm into both the body, whose top is at 0.86, and
    // the roof, which starts at 1.30, so no gap shows.
    addBox(mesh, {0, 1.08f, -0.25f}, {1.56f, 0.46f, 2.2f}, glass);
    addBox(mesh, {0, 1.35f, -0.3f}, {1.62f, 0.1f, 2.0f}, PartColour::tinted(0.92f));
    for (float side : {-1.0f, 1.0f}) {
        addBox(mesh, {side * 0.62f, 0.68f, 2.2f}, {0.42f, 0.14f, 0.04f}, headlamp);
        addBox(mesh, {side * 0.66f, 0.7f, -2.2f}, {0.36f, 0.12f, 0.04f}, taillamp);
        // The centre height equals the radius, so the tyres rest on y = 0. Their outer faces reach
        // 1.0 m, 5 cm beyond the body's side at 0.95.
        for (float end : {-1.0f, 1.0f}) addWheel(mesh, {side * 0.85f, 0.36f, end * 1.4f}, 0.36f, 0.3f);
    }
    // Each dimension now runs from -0.5 to 0.5, so the car's true proportions must come from the
    // scale it is drawn with.
    fitToUnitBox(mesh);
    return mesh;
}

// Built in metres as a 2.5 x 3.6 x 10 m lorry: cab in front, box body behind.
MeshData MeshFactory::truck() {
    MeshData mesh;
    // This chassis joins the two halves: the cab starts at z = 2.8 and the box body ends at 2.65,
    // leaving a 15 cm gap. Its top at 0.9 m reaches into both, whose undersides are at 0.7 and
    // 0.8.
    addBox(mesh, {0, 0.75f, 0}, {2.2f, 0.3f, 9.8f}, trim);
    addBox(mesh, {0, 1.75f, 3.85f}, {2.4f, 2.1f, 2.1f}, PartColour::tinted());
    addBox(mesh, {0, 2.25f, 4.9f}, {2.1f, 0.8f, 0.04f}, glass);
    addBox(mesh, {0, 2.2f, -1.15f}, {2.5f, 2.8f, 7.6f}, PartColour::fixed(0.86f, 0.86f, 0.83f));
    for (float side : {-1.0f, 1.0f}) {
        addBox(mesh, {side * 0.85f, 1.0f, 4.9f}, {0.4f, 0.2f, 0.04f}, headlamp);
        addBox(mesh, {side * 1.0f, 1.0f, -4.95f}, {0.3f, 0.15f, 0.04f}, taillamp);
        // One axle sits under the cab and a pair under the body. The pair is 1.2 m apart and the
        // wheels are 1 m across, so they clear each other by 0.2 m.
        for (float z : {3.6f, -2.4f, -3.6f}) addWheel(mesh, {side * 1.0f, 0.5f, z}, 0.5f, 0.45f);
    }
    fitToUnitBox(mesh);
    return mesh;
}

// A white-hot head fading to the instance colour along the tail, pointing along +y.
MeshData MeshFactory::tracer() {
    MeshData mesh;
    // Runs from y = -0.3 to 0.5, and the head below from 0.3 to 0.5, so both share the front tip.
    // At y = 0.4 the tail is only 0.125 thick against the head's 0.35, so the head shows around
    // it.
    addSpindle(mesh, {0, 0.1f, 0}, Vec3::up(), 0.8f, 0.5f, 8, PartColour::tinted());
    addSpindle(mesh, {0, 0.4f, 0}, Vec3::up(), 0.2f, 0.35f, 8, PartColour::fixed(1, 1, 0.9f));
    fitToUnitBox(mesh);
    return mesh;
}

// Spikes in every direction around a bright core.
MeshData MeshFactory::flash() {
    MeshData mesh;
    addSphere(mesh, {}, 0.22f, 6, 10, PartColour::fixed(1, 1, 0.85f));
    // Each entry is a line through the centre, and a spindle has a tip at both ends, so nine
    // directions give 18 spikes; listing an opposite direction would only duplicate one.
    const Vec3 spikes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 0}, {0, 1, 1}, {0, 1, -1}, {1, 0, 1}, {1, 0, -1}};
    for (const Vec3& spike : spikes) addSpindle(mesh, {}, spike.normalized(), 1.0f, 0.09f, 6, PartColour::tinted());
    fitToUnitBox(mesh);
    return mesh;
}

// A hot core inside an uneven shell of flame balls.
MeshData MeshFactory::fireball() {
    MeshData mesh;
    addSphere(mesh, {}, 0.3f, 8, 12, PartColour::fixed(1, 0.95f, 0.6f));
    constexpr int lobes = 9;
    for (int i = 0; i < lobes; ++i) {
        // Spread over the sphere by the golden angle, each lobe a little bigger or smaller.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / lobes;
        // Heights are the middles of nine equal slices, from 0.889 down to -0.889, which share the
        // sphere's area evenly. This is the radius of the circle at that height, keeping the
        // direction at unit length.
        const float ring = std::sqrt(1.0f - y * y);
        const float angle = 2.39996f * static_cast<float>(i);
        const Vec3 direction{ring * std::cos(angle), y, ring * std::sin(angle)};
        // Radii cycle through 0.22, 0.34 and 0.28. Centres lie 0.25 out, inside the core's radius
        // of 0.3, so each lobe merges with the core and none floats free.
        const float radius = 0.22f + 0.06f * static_cast<float>((i * 5) % 3);
        addSphere(mesh, direction * 0.25f, radius, 6, 10, PartColour::tinted(0.8f + 0.1f * static_cast<float>(i % 3)));
    }
    fitToUnitBox(mesh);
    return mesh;
}

// Overlapping balls of smoke, heavier at the bottom.
MeshData MeshFactory::smokePuff() {
    MeshData mesh;
    // The highest ball has the strongest shade, 1.1, and the low ones at the sides 0.9 and 0.85,
    // which reads as light from above.
    const struct {
        Vec3 centre;
        float radius, shade;
    } balls[] = {{{0, -0.1f, 0}, 0.32f, 1.0f},    {{0.25f, -0.15f, 0.1f}, 0.24f, 0.9f}, {{-0.24f, -0.12f, -0.08f}, 0.26f, 0.85f},
                 {{0.05f, 0.18f, 0.05f}, 0.25f, 1.1f}, {{-0.1f, 0.05f, 0.24f}, 0.2f, 0.95f}, {{0.12f, 0.02f, -0.25f}, 0.2f, 0.9f}};
    for (const auto& ball : balls) addSphere(mesh, ball.centre, ball.radius, 7, 12, PartColour::tinted(ball.shade));
    fitToUnitBox(mesh);
    return mesh;
}

void MeshFactory::addWheel(MeshData& mesh, Vec3 centre, float radius, float width) {
    addCylinder(mesh, centre, radius, width, 0, 12, tyre);
    // The hub is as wide as the tyre but shifted outward by a twentieth of the width, 1.5 cm on
    // the car, so its cap shows on the outer side and stays buried on the inner. The side is taken
    // from the sign of x, so the vehicle must be centred on x = 0.
    const float outward = centre.x < 0 ? -1.0f : 1.0f;
    addCylinder(mesh, centre + Vec3{outward * width * 0.05f, 0, 0}, radius * 0.55f, width, 0, 8, hub);
}

void MeshFactory::addBox(MeshData& mesh, Vec3 centre, Vec3 size, PartColour colour) {
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const float along = sign * component(h, axis);
            // For the y faces, axis 1, these are z and x. The corner order is the same for both
            // signs, so one of each pair of opposite faces comes out reversed and addTriangle
            // turns it round.
            const int uAxis = (axis + 1) % 3, vAxis = (axis + 2) % 3;
            const float u = component(h, uAxis), v = component(h, vAxis);
            // onAxes takes (u, v) in the same cyclic order as uAxis, vAxis.
            const Vec3 corners[4] = {centre + onAxes(axis, along, -u, -v), centre + onAxes(axis, along, u, -v),
                                     centre + onAxes(axis, along, u, v), centre + onAxes(axis, along, -u, v)};
            addQuad(mesh, corners, onAxes(axis, sign, 0, 0), colour);
        }
    }
}

void MeshFactory::addCylinder(MeshData& mesh, Vec3 centre, float radius, float length, int axis, int segments,
                              PartColour colour) {
    const float half = length * 0.5f;
    const auto ring = [&](int i) {
        const float angle = twoPi * static_cast<float>(i) / static_cast<float>(segments);
        return std::pair{std::cos(angle), std::sin(angle)};
    };
    // Each side strip has its own four vertices, but neighbours carry the same radial normal along
    // their common edge, so the wall still shades as round.
    for (int i = 0; i < segments; ++i) {
        const auto [c0, s0] = ring(i);
        const auto [c1, s1] = ring(i + 1);
        const std::uint16_t a = addVertex(mesh, centre + onAxes(axis, -half, c0 * radius, s0 * radius), onAxes(axis, 0, c0, s0), colour);
        const std::uint16_t b = addVertex(mesh, centre + onAxes(axis, half, c0 * radius, s0 * radius), onAxes(axis, 0, c0, s0), colour);
        const std::uint16_t c = addVertex(mesh, centre + onAxes(axis, half, c1 * radius, s1 * radius), onAxes(axis, 0, c1, s1), colour);
        const std::uint16_t d = addVertex(mesh, centre + onAxes(axis, -half, c1 * radius, s1 * radius), onAxes(axis, 0, c1, s1), colour);
        addTriangle(mesh, a, b, c);
        addTriangle(mesh, a, c, d);
    }
    // The caps repeat the rim positions because their normals point along the axis, which the
    // wall's vertices cannot also hold.
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 normal = onAxes(axis, sign, 0, 0);
        const std::uint16_t middle = addVertex(mesh, centre + onAxes(axis, sign * half, 0, 0), normal, colour);
        const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const auto [c, s] = ring(i);
            addVertex(mesh, centre + onAxes(axis, sign * half, c * radius, s * radius), normal, colour);
        }
        for (int i = 0; i < segments; ++i) {
            // The remainder closes the fan: with 12 segments the last triangle joins rim vertex 11
            // to vertex 0.
            addTriangle(mesh, middle, static_cast<std::uint16_t>(first + i),
                        static_cast<std::uint16_t>(first + (i + 1) % segments));
        }
    }
}

void MeshFactory::addSphere(MeshData& mesh, Vec3 centre, float radius, int rings, int segments, PartColour colour) {
    // Parts may already be in the mesh, so grid indices are counted from here.
    const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        // Runs one step past the last segment, repeating the first column at the seam, so the
        // index arithmetic needs no wrap. A sphere of 10 rings and 16 segments has 11 * 17 = 187
        // vertices.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = twoPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            addVertex(mesh, centre + n * radius, n, colour);
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto at = [&](int rr, int ss) { return static_cast<std::uint16_t>(first + rr * stride + ss); };
            // The first and last rings shrink to the poles, where one triangle of each cell would
            // have two corners at the same point; these two tests leave it out.
            if (r > 0) addTriangle(mesh, at(r, s), at(r + 1, s), at(r, s + 1));
            if (r < rings - 1) addTriangle(mesh, at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    }
}

void MeshFactory::addSpindle(MeshData& mesh, Vec3 centre, Vec3 axisDirection, float length, float radius, int segments,
                             PartColour colour) {
    const Vec3 axis = axisDirection.normalized();
    // Two directions square to the axis, to lay the middle ring out in.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
    // The helper must not be nearly parallel to the axis, or this cross product would be close to
    // zero and have no usable direction. The tracer's axis is up itself, so it takes the other
    // helper.
    const Vec3 u = engine::cross(axis, helper).normalized();
    // Already of unit length, because axis and u are unit vectors at right angles.
    const Vec3 v = engine::cross(axis, u);
    const Vec3 tips[2] = {centre + axis * (length * 0.5f), centre - axis * (length * 0.5f)};
    for (int i = 0; i < segments; ++i) {
        const float a0 = twoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = twoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 d0 = u * std::cos(a0) + v * std::sin(a0);
        const Vec3 d1 = u * std::cos(a1) + v * std::sin(a1);
        // Makes two cones base to base. The same corner order winds opposite ways for the two
        // tips, and addTriangle evens that out.
        for (const Vec3& tip : tips) {
            // A point has no single normal, so each segment gets its own tip vertex, facing
            // sideways midway between its two ring directions.
            const Vec3 out = (d0 + d1).normalized();
            const std::uint16_t a = addVertex(mesh, centre + d0 * radius, d0, colour);
            const std::uint16_t b = addVertex(mesh, centre + d1 * radius, d1, colour);
            const std::uint16_t c = addVertex(mesh, tip, out, colour);
            addTriangle(mesh, a, b, c);
        }
    }
}

}  // namespace desktop
