/*
 * Builds triangle meshes in code. `build` hands a shape that has a car design to CarBody and runs
 * the shape's own builder otherwise. A builder appends parts through the add functions, which end
 * in `addVertex` and `addTriangle`, so winding is settled in one place, from the normals. Parts
 * may overlap and be laid out at a convenient scale, because `fitToUnitBox` rescales the finished
 * mesh; it has to run after the last part. No state is kept between calls: it all lives in the
 * mesh passed along.
 */
#include "desktop/MeshFactory.hpp"

#include "desktop/CarBody.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace desktop {

using engine::Vec3;

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

// The index returned is that of the vertex just added. Indices are 16 bits wide, so a single mesh
// can address at most 65536 vertices; past that the cast wraps round to the early ones.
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
    // The sum needs no normalising, since only the sign of the dot product is used. The normals
    // must therefore be set before the triangle is added, and must not cancel out.
    const Vec3 normals = normalOf(mesh.vertices[a]) + normalOf(mesh.vertices[b]) + normalOf(mesh.vertices[c]);
    if (engine::dot(face, normals) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners go round the edge in either direction; the quad is split along the diagonal from
// corner 0 to corner 2. Taken in a zigzag, the two triangles would overlap.
void addQuad(MeshData& mesh, const Vec3 (&corners)[4], Vec3 normal, PartColour colour) {
    std::uint16_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = addVertex(mesh, corners[k], normal, colour);
    addTriangle(mesh, i[0], i[1], i[2]);
    addTriangle(mesh, i[0], i[2], i[3]);
}

float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A point `along` the axis and at `u`, `v` on the two other axes, in a fixed cyclic order.
Vec3 onAxes(int axis, float along, float u, float v) {
    // For axis 1, u lies on z and v on x, which is (axis + 1) % 3 and (axis + 2) % 3. `addBox`
    // relies on this to pair each half extent with its own axis.
    switch (axis) {
        case 0: return {along, u, v};
        case 1: return {v, along, u};
        default: return {u, v, along};
    }
}

// A flat face's normal from its corners, turned to the side of `outward`.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    // `outward` only picks the side, so it may be rough and of any length. The corners must span
    // some area, or there is no direction to normalise; callers drop slivers first.
    Vec3 n = engine::cross(b - a, c - a);
    if (engine::dot(n, outward) < 0) n = -n;
    return n.normalized();
}

float area(Vec3 a, Vec3 b, Vec3 c) { return engine::cross(b - a, c - a).length() * 0.5f; }

// Under this a face of a loft is a sliver, left out.
constexpr float leastFaceArea = 1e-5f;

void addFlatTriangle(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 outward, PartColour colour) {
    // A sliver's cross product is too short to give a dependable normal. The limit is in the units
    // the part is built in, before any fitting, so very small parts can vanish.
    if (area(a, b, c) < leastFaceArea) return;
    const Vec3 n = faceNormal(a, b, c, outward);
    // The three `addVertex` calls may run in any order, which does no harm: each returns the index
    // of its own vertex. Corners are not shared with neighbouring faces, and that is what keeps
    // the shading flat.
    addTriangle(mesh, addVertex(mesh, a, n, colour), addVertex(mesh, b, n, colour), addVertex(mesh, c, n, colour));
}

// A quad a-b-c-d as one flat face, or two where it is folded.
void addFlatQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, PartColour colour) {
    const float whole = area(a, b, c) + area(a, c, d);
    if (whole < leastFaceArea) return;
    // With one half collapsed the quad is really a triangle. `addFlatTriangle` drops the empty
    // half and gives the other its own normal.
    if (area(a, b, c) < leastFaceArea || area(a, c, d) < leastFaceArea) {
        addFlatTriangle(mesh, a, b, c, outward, colour);
        addFlatTriangle(mesh, a, c, d, outward, colour);
        return;
    }
    // Both normals are turned outward before they are added, so they cannot cancel through
    // opposite winding. A slightly bent quad gets their average and is shaded as one face.
    const Vec3 n = faceNormal(a, b, c, outward) + faceNormal(a, c, d, outward);
    const Vec3 normal = n.normalized();
    std::uint16_t i[4];
    const Vec3 corners[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) i[k] = addVertex(mesh, corners[k], normal, colour);
    addTriangle(mesh, i[0], i[1], i[2]);
    addTriangle(mesh, i[0], i[2], i[3]);
}

// The six corners of a loft's section, anticlockwise seen from the front: bottom left, bottom right,
// right shoulder, top right, top left, left shoulder.
std::array<Vec3, 6> sectionCorners(const LoftSection& s) {
    // The cut may not exceed the height or the half width, or the shoulders would sink below the
    // bottom or the top corners cross over. With bottom 0.2, top 0.6, half width 0.9 and bevel 0.5
    // it becomes 0.4. `top` must not be below `bottom`, nor `halfWidth` negative, as std::clamp
    // needs ordered limits. A zero bevel makes shoulder and top corner coincide, and the empty
    // bevel faces are dropped later.
    const float cut = std::clamp(s.bevel, 0.0f, std::min(s.top - s.bottom, s.halfWidth));
    return {Vec3{-s.halfWidth, s.bottom, s.z}, Vec3{s.halfWidth, s.bottom, s.z},
            Vec3{s.halfWidth, s.top - cut, s.z}, Vec3{s.halfWidth - cut, s.top, s.z},
            Vec3{-(s.halfWidth - cut), s.top, s.z}, Vec3{-s.halfWidth, s.top - cut, s.z}};
}

// Which way each edge of a section faces: down, right, up-right, up, up-left, left.
constexpr Vec3 edgeOutward[6] = {{0, -1, 0}, {1, 0, 0}, {0.7f, 0.7f, 0}, {0, 1, 0}, {-0.7f, 0.7f, 0}, {-1, 0, 0}};


}  // namespace

// Moves the box's centre to the origin and divides by its extent: on an axis from 0 to 4, position
// 3 becomes (3 - 2) / 4 = 0.25. Vertices outside the box land outside -0.5 to 0.5. The box needs
// some extent on each axis, because it is divided by.
void MeshFactory::fitToBox(MeshData& mesh, Vec3 low, Vec3 high) {
    // Per axis in arrays: indexing past a Vec3's x to reach y and z is undefined, and clang's optimiser
    // takes it so.
    const float lows[3] = {low.x, low.y, low.z}, highs[3] = {high.x, high.y, high.z};
    for (MeshVertex& v : mesh.vertices) {
        float n[3];
        for (int k = 0; k < 3; ++k) {
            const float extent = highs[k] - lows[k];
            v.position[k] = (v.position[k] - (lows[k] + highs[k]) * 0.5f) / extent;
            // Normals scale inversely to positions: where positions are divided by the extent,
            // normals are multiplied by it. Otherwise they would no longer stand square to slanted
            // faces after an uneven scaling.
            n[k] = v.normal[k] * extent;
        }
        const Vec3 normal = Vec3{n[0], n[1], n[2]}.normalized();
        v.normal[0] = normal.x;
        v.normal[1] = normal.y;
        v.normal[2] = normal.z;
    }
}

void MeshFactory::fitToUnitBox(MeshData& mesh) {
    float low[3], high[3];
    std::fill(std::begin(low), std::end(low), std::numeric_limits<float>::max());
    // The negated maximum, because numeric_limits<float>::min() is the smallest positive value. An
    // empty mesh leaves these limits reversed, but `fitToBox` then has no vertex to apply them to.
    std::fill(std::begin(high), std::end(high), -std::numeric_limits<float>::max());
    for (const MeshVertex& v : mesh.vertices) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], v.position[k]);
            high[k] = std::max(high[k], v.position[k]);
        }
    }
    fitToBox(mesh, {low[0], low[1], low[2]}, {high[0], high[1], high[2]});
}

// Must agree with `build`, where only shapes with a car design pass `detail` on; the others come
// out the same at Near and Far.
bool MeshFactory::hasFarDetail(engine::MeshShape shape) { return CarBody::design(shape) != nullptr; }

MeshData MeshFactory::build(engine::MeshShape shape, MeshDetail detail) {
    if (const CarDesign* design = CarBody::design(shape)) return CarBody::build(*design, detail);
    switch (shape) {
        case engine::MeshShape::Box: return box();
        case engine::MeshShape::Cylinder: return cylinder();
        case engine::MeshShape::Plane: return plane();
        case engine::MeshShape::Sphere: return sphere();
        case engine::MeshShape::Grid: return plane();  // until its own geometry is built
        case engine::MeshShape::Tracer: return tracer();
        case engine::MeshShape::Flash: return flash();
        case engine::MeshShape::Fireball: return fireball();
        case engine::MeshShape::SmokePuff: return smokePuff();
        case engine::MeshShape::Conifer: return conifer();
        case engine::MeshShape::Broadleaf: return broadleaf();
        case engine::MeshShape::Cactus: return cactus();
        case engine::MeshShape::Rock: return rock();
        default: break;  // the vehicles, built above
    }
    // A shape with neither a car design nor a case of its own still gets something visible.
    return box();
}

MeshData MeshFactory::box() {
    MeshData mesh;
    addBox(mesh, {}, Vec3::one(), PartColour::tinted());
    return mesh;
}

MeshData MeshFactory::cylinder() {
    MeshData mesh;
    // Twenty segments put vertices exactly a quarter turn apart, so the sides reach 0.5 on both x
    // and z without fitting. A count not divisible by four would fall short somewhere.
    addCylinder(mesh, {}, 0.5f, 1, 1, 20, PartColour::tinted());
    return mesh;
}

MeshData MeshFactory::plane() {
    MeshData mesh;
    // Not passed through `fitToUnitBox`: the height is zero and would be divided by.
    addQuad(mesh, {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}, Vec3::up(),
            PartColour::tinted());
    return mesh;
}

MeshData MeshFactory::sphere() {
    MeshData mesh;
    // An even number of rings puts one on the equator, and 16 segments hit x and z squarely, so
    // the ball touches the unit box without fitting.
    addSphere(mesh, {}, 0.5f, 10, 16, PartColour::tinted());
    return mesh;
}

// A white-hot head fading to the instance colour along the tail, pointing along +y.
MeshData MeshFactory::tracer() {
    MeshData mesh;
    addSpindle(mesh, {0, 0.1f, 0}, Vec3::up(), 0.8f, 0.5f, 8, PartColour::tinted());
    // Both spindles end at y = 0.5. At y = 0.4 the body has narrowed to 0.125, so the head, 0.35
    // wide there, covers it.
    addSpindle(mesh, {0, 0.4f, 0}, Vec3::up(), 0.2f, 0.35f, 8, PartColour::fixed(1, 1, 0.9f));
    fitToUnitBox(mesh);
    return mesh;
}

// Spikes in every direction around a bright core.
MeshData MeshFactory::flash() {
    MeshData mesh;
    addSphere(mesh, {}, 0.22f, 6, 10, PartColour::fixed(1, 1, 0.85f));
    const Vec3 spikes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 0}, {0, 1, 1}, {0, 1, -1}, {1, 0, 1}, {1, 0, -1}};
    // A spindle points both ways, so nine directions give eighteen spikes: six along the axes and
    // twelve along diagonals. They reach 0.5 from the centre, well clear of the 0.22 core.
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
        const float ring = std::sqrt(1.0f - y * y);
        const float angle = 2.39996f * static_cast<float>(i);
        const Vec3 direction{ring * std::cos(angle), y, ring * std::sin(angle)};
        // The radii cycle through 0.22, 0.34 and 0.28 while the shades cycle through 0.8, 0.9 and
        // 1.0, so the largest lobe is not also the brightest.
        const float radius = 0.22f + 0.06f * static_cast<float>((i * 5) % 3);
        addSphere(mesh, direction * 0.25f, radius, 6, 10, PartColour::tinted(0.8f + 0.1f * static_cast<float>(i % 3)));
    }
    fitToUnitBox(mesh);
    return mesh;
}

// Overlapping balls of smoke, heavier at the bottom.
MeshData MeshFactory::smokePuff() {
    MeshData mesh;
    const struct {
        Vec3 centre;
        float radius, shade;
    } balls[] = {{{0, -0.1f, 0}, 0.32f, 1.0f},    {{0.25f, -0.15f, 0.1f}, 0.24f, 0.9f}, {{-0.24f, -0.12f, -0.08f}, 0.26f, 0.85f},
                 {{0.05f, 0.18f, 0.05f}, 0.25f, 1.1f}, {{-0.1f, 0.05f, 0.24f}, 0.2f, 0.95f}, {{0.12f, 0.02f, -0.25f}, 0.2f, 0.9f}};
    for (const auto& ball : balls) addSphere(mesh, ball.centre, ball.radius, 7, 12, PartColour::tinted(ball.shade));
    fitToUnitBox(mesh);
    return mesh;
}

// Each face has four vertices of its own, 24 in all, so the edges stay sharp. The corner order
// suits the positive side; on the negative side `addTriangle` swaps it.
void MeshFactory::addBox(MeshData& mesh, Vec3 centre, Vec3 size, PartColour colour) {
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const float along = sign * component(h, axis);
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
    for (int i = 0; i < segments; ++i) {
        const auto [c0, s0] = ring(i);
        const auto [c1, s1] = ring(i + 1);
        // Neighbouring segments repeat the vertices on their shared edge with the same radial
        // normal, so the side looks round. The caps below add their own rim vertices with axial
        // normals, which keeps the rim sharp.
        const std::uint16_t a = addVertex(mesh, centre + onAxes(axis, -half, c0 * radius, s0 * radius), onAxes(axis, 0, c0, s0), colour);
        const std::uint16_t b = addVertex(mesh, centre + onAxes(axis, half, c0 * radius, s0 * radius), onAxes(axis, 0, c0, s0), colour);
        const std::uint16_t c = addVertex(mesh, centre + onAxes(axis, half, c1 * radius, s1 * radius), onAxes(axis, 0, c1, s1), colour);
        const std::uint16_t d = addVertex(mesh, centre + onAxes(axis, -half, c1 * radius, s1 * radius), onAxes(axis, 0, c1, s1), colour);
        addTriangle(mesh, a, b, c);
        addTriangle(mesh, a, c, d);
    }
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 normal = onAxes(axis, sign, 0, 0);
        const std::uint16_t middle = addVertex(mesh, centre + onAxes(axis, sign * half, 0, 0), normal, colour);
        // Taken after the middle vertex is added, so it is the index of the first rim vertex. The
        // modulo below closes the fan: with 20 segments, rim vertex 19 joins vertex 0.
        const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const auto [c, s] = ring(i);
            addVertex(mesh, centre + onAxes(axis, sign * half, c * radius, s * radius), normal, colour);
        }
        for (int i = 0; i < segments; ++i) {
            addTriangle(mesh, middle, static_cast<std::uint16_t>(first + i),
                        static_cast<std::uint16_t>(first + (i + 1) % segments));
        }
    }
}

void MeshFactory::addSphere(MeshData& mesh, Vec3 centre, float radius, int rings, int segments, PartColour colour) {
    // The mesh may already hold other parts, so indices count from here.
    const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        // One column more than there are segments: the last repeats the first, a full turn on, so
        // the grid indexing needs no wrap. A 10 by 16 sphere has 11 * 17 = 187 vertices.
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
            // In the first and last rows one edge of each cell shrinks to the pole, so the
            // triangle on that edge is skipped. For 10 by 16 that leaves 320 - 32 = 288 triangles.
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
    // The cross product with a parallel vector is zero, hence the other helper for a nearly
    // vertical axis. `axisDirection` may have any length but zero.
    const Vec3 u = engine::cross(axis, helper).normalized();
    const Vec3 v = engine::cross(axis, u);
    const Vec3 tips[2] = {centre + axis * (length * 0.5f), centre - axis * (length * 0.5f)};
    for (int i = 0; i < segments; ++i) {
        const float a0 = twoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = twoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 d0 = u * std::cos(a0) + v * std::sin(a0);
        const Vec3 d1 = u * std::cos(a1) + v * std::sin(a1);
        for (const Vec3& tip : tips) {
            // A tip has no single normal, so each triangle gets its own tip vertex facing the
            // middle of its segment. The normals ignore the slope towards the tips.
            const Vec3 out = (d0 + d1).normalized();
            const std::uint16_t a = addVertex(mesh, centre + d0 * radius, d0, colour);
            const std::uint16_t b = addVertex(mesh, centre + d1 * radius, d1, colour);
            const std::uint16_t c = addVertex(mesh, tip, out, colour);
            addTriangle(mesh, a, b, c);
        }
    }
}

void MeshFactory::addLoft(MeshData& mesh, std::span<const LoftSection> sections, std::span<const LoftPaint> paint,
                          const LoftEnds& ends) {
    // Also guards the `paint.size() - 1` below, which would wrap round on an empty span.
    if (sections.size() < 2 || paint.empty()) return;
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const std::array<Vec3, 6> a = sectionCorners(sections[i]), b = sectionCorners(sections[i + 1]);
        // When there are fewer coats than stretches the last one covers the rest, so a single
        // entry paints the whole body.
        const LoftPaint& coat = paint[std::min(i, paint.size() - 1)];
        for (int edge = 0; edge < 6; ++edge) {
            const int next = (edge + 1) % 6;
            // Edge 0 is the bottom and edge 3 the top; the bevels, edges 2 and 4, take the side
            // colour.
            const PartColour colour = edge == 0 ? ends.underside : edge == 3 ? coat.top : coat.sides;
            addFlatQuad(mesh, a[edge], a[next], b[next], b[edge], edgeOutward[edge], colour);
        }
    }
    const auto cap = [&](const LoftSection& section, Vec3 outward, PartColour colour) {
        const std::array<Vec3, 6> c = sectionCorners(section);
        // A fan of four triangles from the bottom left corner, which works because the section is
        // convex. `front()` is capped towards -z, so the sections must run from low z to high.
        for (int k = 1; k + 1 < 6; ++k) addFlatTriangle(mesh, c[0], c[k], c[k + 1], outward, colour);
    };
    cap(sections.front(), {0, 0, -1}, ends.back);
    cap(sections.back(), {0, 0, 1}, ends.front);
}

void MeshFactory::addPanel(MeshData& mesh, const Vec3 (&corners)[4], Vec3 outward, PartColour colour) {
    addFlatQuad(mesh, corners[0], corners[1], corners[2], corners[3], outward, colour);
}

void MeshFactory::addCone(MeshData& mesh, Vec3 base, float radius, float height, int segments, PartColour colour,
                          PartColour underside) {
    const Vec3 tip = base + Vec3{0, height, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 = twoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = twoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 p0 = base + Vec3{std::cos(a0) * radius, 0, std::sin(a0) * radius};
        const Vec3 p1 = base + Vec3{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        const Vec3 middle = (p0 + p1) * 0.5f - base;
        // Pointing out and up is enough to choose the side; the real slope of the normal comes
        // from the corners.
        addFlatTriangle(mesh, p0, p1, tip, middle + Vec3{0, radius, 0}, colour);
        addFlatTriangle(mesh, base, p1, p0, {0, -1, 0}, underside);
    }
}

void MeshFactory::addFacetedBall(MeshData& mesh, Vec3 centre, Vec3 radii, PartColour colour) {
    // Four rings of seven, each ring turned by half a step so that the facets interlock.
    constexpr int rings = 4, segments = 7;
    // Segment 7 is simply segment 0 a full turn on, so the loops need no wrap. The odd rings start
    // half a step round, at about 25.7 degrees.
    const auto point = [&](int ring, int segment) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / rings;
        const float azimuth = twoPi * (static_cast<float>(segment) + 0.5f * static_cast<float>(ring % 2)) / segments;
        return centre + Vec3{std::sin(polar) * std::cos(azimuth) * radii.x, std::cos(polar) * radii.y,
                             std::sin(polar) * std::sin(azimuth) * radii.z};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s), d = point(r + 1, s + 1);
            const Vec3 outward = (a + b + c + d) * 0.25f - centre;
            // At the poles all points of a ring coincide, so one triangle of each cell there has
            // next to no area and is dropped: 56 - 14 = 42 faces remain.
            addFlatTriangle(mesh, a, c, b, outward, colour);
            addFlatTriangle(mesh, b, c, d, outward, colour);
        }
    }
}

namespace {

// A fixed colour, so trunks stay brown whatever colour the instance gives the foliage.
constexpr PartColour bark = PartColour::fixed(0.34f, 0.23f, 0.14f);

}  // namespace

// Built in metres as a 3 m wide, 6.5 m tall fir: a short trunk under three stacked cones, each
// narrower than the one below, their undersides darker.
MeshData MeshFactory::conifer() {
    MeshData mesh;
    addCylinder(mesh, {0, 0.6f, 0}, 0.2f, 1.2f, 1, 6, bark);
    const struct {
        float base, radius, height;
    } layers[] = {{0.9f, 1.5f, 2.6f}, {2.4f, 1.15f, 2.3f}, {3.8f, 0.8f, 2.7f}};
    // Each cone starts below the tip of the one beneath: they span 0.9 to 3.5, 2.4 to 4.7 and 3.8
    // to 6.5. The trunk ends at 1.2, inside the lowest, so no gap shows.
    for (const auto& layer : layers)
        addCone(mesh, {0, layer.base, 0}, layer.radius, layer.height, 7, PartColour::tinted(), PartColour::tinted(0.6f));
    fitToUnitBox(mesh);
    return mesh;
}

// Built in metres as a 4 m wide, 6 m tall tree: a trunk that forks into a crown of three faceted lumps.
MeshData MeshFactory::broadleaf() {
    MeshData mesh;
    addCylinder(mesh, {0, 1.4f, 0}, 0.22f, 2.8f, 1, 6, bark);
    // The main lump starts at 3.9 - 1.6 = 2.3, below the trunk's top at 2.8, so the two stay
    // joined.
    addFacetedBall(mesh, {0, 3.9f, 0}, {1.7f, 1.6f, 1.7f}, PartColour::tinted());
    addFacetedBall(mesh, {0.75f, 3.3f, 0.35f}, {1.1f, 1.0f, 1.1f}, PartColour::tinted(0.85f));
    addFacetedBall(mesh, {-0.6f, 4.6f, -0.3f}, {1.0f, 0.95f, 1.0f}, PartColour::tinted(1.1f));
    fitToUnitBox(mesh);
    return mesh;
}

// Built in metres as a 2.2 m wide, 3.4 m tall saguaro: an eight-sided column with two arms.
MeshData MeshFactory::cactus() {
    MeshData mesh;
    const PartColour skin = PartColour::tinted();
    addCylinder(mesh, {0, 1.6f, 0}, 0.3f, 3.2f, 1, 8, skin);
    addCone(mesh, {0, 3.2f, 0}, 0.3f, 0.2f, 8, skin, skin);
    for (const float side : {-1.0f, 1.0f}) {
        const float height = side < 0 ? 1.3f : 1.7f;
        // The level piece runs from 0.25 to 0.85 out, starting inside the column's radius of 0.3.
        // The upright piece ends at `height` + 1, exactly where its cone begins.
        addCylinder(mesh, {side * 0.55f, height, 0}, 0.17f, 0.6f, 0, 6, PartColour::tinted(0.9f));
        addCylinder(mesh, {side * 0.85f, height + 0.45f, 0}, 0.17f, 1.1f, 1, 6, PartColour::tinted(0.9f));
        addCone(mesh, {side * 0.85f, height + 1.0f, 0}, 0.17f, 0.15f, 6, PartColour::tinted(0.9f), skin);
    }
    fitToUnitBox(mesh);
    return mesh;
}

MeshData MeshFactory::rock() {
    MeshData mesh;
    addFacetedBall(mesh, {}, {1, 0.8f, 0.9f}, PartColour::tinted());
    addFacetedBall(mesh, {0.45f, 0.25f, -0.2f}, {0.6f, 0.55f, 0.6f}, PartColour::tinted(0.9f));
    // Fitting stretches each axis separately, so the proportions above survive only if the
    // object's size restores them.
    fitToUnitBox(mesh);
    return mesh;
}

}  // namespace desktop
