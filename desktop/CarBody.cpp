/*
 * Builds the meshes of cars, lorries and buses from tables of measurements. `design` picks one of
 * the designs, which are filled in once and shared, and `build` turns it into a mesh: a lower body
 * lofted along z, then the glasshouse, cab and cargo box or window band, then lamps, bumpers and
 * extras. In these coordinates x runs across, y up from the ground and z forward, with the origin
 * midway along the vehicle. The parts agree through `waistAt`, the height of the lower body's top,
 * so a changed waist or nose moves what rests on it. Far detail leaves out the wheel arches,
 * bumpers, plates and extras.
 */
#include "desktop/CarBody.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {

using engine::MeshShape;
using engine::Vec3;

namespace {

// The bodywork's colour, and the only one here without fixed values.
constexpr PartColour paint = PartColour::tinted();
// Sky-tinted rather than black, so that a car at night does not sink into the dark road.
constexpr PartColour glass = PartColour::fixed(0.2f, 0.27f, 0.36f);
constexpr PartColour headlamp = PartColour::fixed(1.0f, 0.97f, 0.8f);
constexpr PartColour taillamp = PartColour::fixed(0.75f, 0.04f, 0.04f);
constexpr PartColour trim = PartColour::fixed(0.15f, 0.15f, 0.16f);
constexpr PartColour plate = PartColour::fixed(0.92f, 0.9f, 0.78f);
constexpr PartColour cargoWhite = PartColour::fixed(0.88f, 0.88f, 0.85f);

// The lamps, bumpers and trims stand this far proud of the body, to the ends of the design box.
constexpr float proud = 0.04f;

// Starting values for a design, which the caller then overrides. The wheel's centre is set at its
// radius, so the wheel touches y = 0. The third axle is a filler, read only when `axleCount` is 3.
// The lamps follow the height: 1.42 gives 0.42 * 1.42 + 0.05, about 0.65.
CarDesign car(float width, float height, float length, float axle, float wheelRadius) {
    CarDesign d;
    d.width = width, d.height = height, d.length = length;
    d.axles = {axle, -axle, 0};
    d.wheelRadius = wheelRadius, d.wheelCentre = wheelRadius;
    d.clearance = 0.22f;
    d.lampHeight = 0.42f * height + 0.05f;
    return d;
}

CarDesign lorry(float width, float height, float length, std::array<float, 3> axles, float wheelRadius) {
    CarDesign d;
    d.build = CarDesign::Build::Lorry;
    d.width = width, d.height = height, d.length = length;
    d.axles = axles, d.axleCount = 3;
    d.wheelRadius = wheelRadius, d.wheelCentre = wheelRadius;
    d.clearance = 0.45f;
    // A smaller share of the height than a car's, as the body is tall: at 3.3 it gives 0.97, under
    // the waist of 1.15, where a car's 0.42 would give 1.44, above it.
    d.lampHeight = 0.28f * height + 0.05f;
    d.noseDrop = 0.05f, d.noseLength = 0.2f, d.tailDrop = 0, d.tailLength = 0.1f;
    d.bevel = 0.1f;
    return d;
}

struct Designs {
    CarDesign saloon, hatchback, estate, van, lorry, bigLorry, bus, coupe, grandTourer, muscleCar, supercar, pursuitCar,
        armouredTruck;

    // Positions such as `cabinBack` and `roofFront` are z values from the vehicle's middle, and
    // must run from back to front in the order cabinBack, roofBack, roofFront, cabinFront, since
    // the glasshouse is lofted in that order. A field not set here keeps the value from `car`,
    // `lorry`, the copied design or `CarDesign` itself.
    Designs() {
        saloon = car(1.9f, 1.42f, 4.6f, 1.45f, 0.35f);
        saloon.waist = 0.88f, saloon.noseDrop = 0.14f, saloon.noseLength = 0.9f, saloon.tailDrop = 0.08f,
        saloon.tailLength = 0.6f;
        saloon.cabinBack = -1.45f, saloon.roofBack = -0.85f, saloon.roofFront = 0.4f, saloon.cabinFront = 1.05f;

        hatchback = car(1.75f, 1.35f, 3.7f, 1.15f, 0.32f);
        hatchback.waist = 0.82f, hatchback.noseDrop = 0.14f, hatchback.noseLength = 0.7f, hatchback.tailDrop = 0.03f,
        hatchback.tailLength = 0.15f;
        hatchback.cabinBack = -1.72f, hatchback.roofBack = -1.5f, hatchback.roofFront = 0.2f, hatchback.cabinFront = 0.8f;

        estate = car(1.9f, 1.5f, 4.9f, 1.55f, 0.36f);
        estate.waist = 0.9f, estate.noseDrop = 0.14f, estate.noseLength = 0.9f, estate.tailDrop = 0.04f,
        estate.tailLength = 0.2f;
        estate.cabinBack = -2.3f, estate.roofBack = -2.12f, estate.roofFront = 0.45f, estate.cabinFront = 1.1f;

        van = car(2.0f, 2.1f, 5.0f, 1.7f, 0.38f);
        // Replaces the height `car` worked out, 0.93 for this body, with 0.64.
        van.lampHeight = 0.28f * van.height + 0.05f;
        van.clearance = 0.25f, van.waist = 1.0f, van.noseDrop = 0.2f, van.noseLength = 0.8f, van.tailDrop = 0,
        van.tailLength = 0.05f;
        // `cabinBack` equals `roofBack`, which gives an upright back: `addGlasshouse` then leaves
        // out the sloping rear section.
        van.cabinBack = -2.45f, van.roofBack = -2.45f, van.roofFront = 1.0f, van.cabinFront = 1.75f;
        van.cabinInset = 0.04f, van.glassFrom = 0.55f, van.bevel = 0.1f;

        // The full name is needed because inside this constructor plain `lorry` means the member,
        // not the function.
        lorry = ::desktop::lorry(2.4f, 3.3f, 8.5f, {3.1f, -2.1f, -3.1f}, 0.48f);
        lorry.waist = 1.15f, lorry.cabinBack = 2.3f, lorry.roofFront = 4.0f, lorry.glassBottom = 2.0f,
        lorry.roofHeight = 2.95f;
        // The box ends 0.15 behind the cab's back at 2.3, which leaves a gap between the two.
        lorry.boxBack = -4.2f, lorry.boxFront = 2.15f;

        bigLorry = ::desktop::lorry(2.55f, 3.8f, 11.5f, {4.2f, -2.9f, -4.2f}, 0.52f);
        bigLorry.waist = 1.25f, bigLorry.cabinBack = 3.6f, bigLorry.roofFront = 5.45f, bigLorry.glassBottom = 2.25f,
        bigLorry.roofHeight = 3.25f;
        bigLorry.boxBack = -5.7f, bigLorry.boxFront = 3.3f, bigLorry.paintedBox = true;

        bus = car(2.5f, 3.0f, 10.5f, 0, 0.5f);
        bus.build = CarDesign::Build::Bus;
        // Set by hand because the axles are not the same distance from the middle; the 0 passed to
        // `car` was only a placeholder.
        bus.axles = {3.6f, -3.4f, 0};
        bus.lampHeight = 0.28f * bus.height + 0.05f;
        bus.clearance = 0.35f, bus.waist = 1.3f, bus.noseDrop = 0, bus.noseLength = 0.1f, bus.tailDrop = 0,
        bus.tailLength = 0.1f;
        bus.glassBottom = 1.3f, bus.roofHeight = 2.55f, bus.bevel = 0.15f;

        // The player's cars share one box; their roofs stand lower or higher within it.
        coupe = car(2.0f, 1.4f, 4.5f, 1.42f, 0.23f);
        // Set apart from the radius of 0.23, so the wheel arch is centred at 0.36 and its top
        // comes to 0.36 + 0.23 + 0.08 = 0.67, under the waist of 0.8.
        coupe.wheelCentre = 0.36f, coupe.clearance = 0.26f;
        coupe.waist = 0.8f, coupe.noseDrop = 0.16f, coupe.noseLength = 0.9f, coupe.tailDrop = 0.05f, coupe.tailLength = 0.4f;
        coupe.cabinBack = -1.7f, coupe.roofBack = -0.55f, coupe.roofFront = 0.25f, coupe.cabinFront = 0.95f;
        coupe.roofHeight = 1.3f, coupe.extras = CarDesign::Spoiler;

        // A copy takes the coupe's box, axles and wheels with it, so the coupe must be complete
        // before this line; a later change to it would not reach the copies.
        grandTourer = coupe;
        grandTourer.waist = 0.84f, grandTourer.noseDrop = 0.12f, grandTourer.noseLength = 1.5f, grandTourer.tailDrop = 0.1f,
        grandTourer.tailLength = 0.6f;
        grandTourer.cabinBack = -1.6f, grandTourer.roofBack = -1.0f, grandTourer.roofFront = -0.1f,
        grandTourer.cabinFront = 0.55f;
        // Takes off the spoiler that came with the copy.
        grandTourer.roofHeight = 1.36f, grandTourer.extras = CarDesign::None;

        muscleCar = coupe;
        muscleCar.waist = 0.92f, muscleCar.noseDrop = 0.06f, muscleCar.noseLength = 0.5f, muscleCar.tailDrop = 0.04f,
        muscleCar.tailLength = 0.3f;
        muscleCar.cabinBack = -1.35f, muscleCar.roofBack = -0.75f, muscleCar.roofFront = 0.05f, muscleCar.cabinFront = 0.6f;
        muscleCar.roofHeight = 1.4f, muscleCar.bevel = 0.08f, muscleCar.extras = CarDesign::BonnetScoop | CarDesign::Spoiler;

        supercar = coupe;
        supercar.waist = 0.74f, supercar.noseDrop = 0.3f, supercar.noseLength = 1.5f, supercar.tailDrop = 0.02f,
        supercar.tailLength = 0.2f;
        supercar.cabinBack = -1.25f, supercar.roofBack = -0.6f, supercar.roofFront = 0.15f, supercar.cabinFront = 1.0f;
        supercar.roofHeight = 1.12f, supercar.bevel = 0.16f, supercar.extras = CarDesign::Spoiler;

        pursuitCar = car(2.0f, 1.38f, 4.75f, 1.5f, 0.39f);
        pursuitCar.waist = 0.9f, pursuitCar.noseDrop = 0.1f, pursuitCar.noseLength = 0.8f, pursuitCar.tailDrop = 0.08f,
        pursuitCar.tailLength = 0.55f;
        pursuitCar.cabinBack = -1.5f, pursuitCar.roofBack = -1.0f, pursuitCar.roofFront = 0.25f, pursuitCar.cabinFront = 0.85f;
        pursuitCar.bevel = 0.08f, pursuitCar.extras = CarDesign::PushBar;

        armouredTruck = car(2.2f, 2.2f, 5.6f, 0, 0.36f);
        armouredTruck.axles = {2.05f, -1.37f, -2.05f}, armouredTruck.axleCount = 3;
        armouredTruck.lampHeight = 0.28f * armouredTruck.height + 0.05f;
        armouredTruck.clearance = 0.35f, armouredTruck.waist = 1.3f, armouredTruck.noseDrop = 0.3f,
        armouredTruck.noseLength = 1.0f, armouredTruck.tailDrop = 0.05f, armouredTruck.tailLength = 0.15f;
        armouredTruck.cabinBack = -2.6f, armouredTruck.roofBack = -2.45f, armouredTruck.roofFront = 0.9f,
        armouredTruck.cabinFront = 1.55f;
        armouredTruck.cabinInset = 0.18f, armouredTruck.bevel = 0.3f, armouredTruck.glassFrom = 0.2f;
        armouredTruck.extras = CarDesign::PushBar;
    }
};

const Designs& designs() {
    // Built on the first call and kept until the program ends, so the pointers `CarBody::design`
    // gives out stay valid.
    static const Designs all;
    return all;
}

/// The lower body's top at `z`: the waist, sloping down to the nose and the tail over their lengths.
float waistAt(const CarDesign& d, float z) {
    const float half = d.length * 0.5f - proud;
    // Runs from 0 where the slope starts to 1 at the end of the body. The saloon's half is 2.26
    // and its nose 0.9 long, so z = 1.81 is halfway and the top is 0.88 - 0.07 = 0.81. The lower
    // limit on the length keeps a nose or tail of no length from dividing by zero.
    const float intoNose = (z - (half - d.noseLength)) / std::max(d.noseLength, 1e-3f);
    const float intoTail = ((-half + d.tailLength) - z) / std::max(d.tailLength, 1e-3f);
    if (intoNose > 0) return d.waist - d.noseDrop * std::min(intoNose, 1.0f);
    if (intoTail > 0) return d.waist - d.tailDrop * std::min(intoTail, 1.0f);
    return d.waist;
}

// Leaves 8 cm between the tyre and the arch.
float archRadius(const CarDesign& d) { return d.wheelRadius + 0.08f; }

/// How high the underside stands at `z`: over a wheel it follows the arch round it.
float undersideAt(const CarDesign& d, float z, float top) {
    float bottom = d.clearance;
    for (int axle = 0; axle < d.axleCount; ++axle) {
        const float dz = z - d.axles[static_cast<std::size_t>(axle)];
        const float r = archRadius(d);
        // The height of a circle round the wheel's centre. The larger value wins where two arches
        // overlap, as on the lorry's rear axles, whose arches reach 0.56 to either side of -2.1
        // and -3.1.
        if (std::abs(dz) < r) bottom = std::max(bottom, d.wheelCentre + std::sqrt(r * r - dz * dz));
    }
    // Keeps at least 10 cm of body above the arch. Over the saloon's front axle the arch would
    // reach 0.35 + 0.43 = 0.78, but the top there is 0.866, so the underside stops at 0.766.
    return std::min(bottom, top - 0.1f);
}

void addBoxAt(MeshData& mesh, Vec3 centre, Vec3 size, PartColour colour) { MeshFactory::addBox(mesh, centre, size, colour); }

/// A lamp: a box at near detail, only its face at far.
void addLamp(MeshData& mesh, MeshDetail detail, Vec3 centre, Vec3 size, float facing, PartColour colour) {
    if (detail == MeshDetail::Near) return addBoxAt(mesh, centre, size, colour);
    // Moves from the lamp's centre to its outer face: forward for a headlamp, backward for a tail
    // lamp.
    const float z = centre.z + facing * size.z * 0.5f;
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    const Vec3 corners[4] = {{centre.x - x, centre.y - y, z}, {centre.x + x, centre.y - y, z},
                             {centre.x + x, centre.y + y, z}, {centre.x - x, centre.y + y, z}};
    MeshFactory::addPanel(mesh, corners, {0, 0, facing}, colour);
}

}  // namespace

// Gives null for a shape that is no vehicle, so callers must check. The design belongs to the
// shared table and is not the caller's to free.
const CarDesign* CarBody::design(MeshShape shape) {
    const Designs& d = designs();
    switch (shape) {
        case MeshShape::Car: return &d.saloon;
        case MeshShape::Truck: return &d.lorry;
        case MeshShape::Hatchback: return &d.hatchback;
        case MeshShape::Estate: return &d.estate;
        case MeshShape::Van: return &d.van;
        case MeshShape::BigLorry: return &d.bigLorry;
        case MeshShape::Bus: return &d.bus;
        case MeshShape::Coupe: return &d.coupe;
        case MeshShape::GrandTourer: return &d.grandTourer;
        case MeshShape::MuscleCar: return &d.muscleCar;
        case MeshShape::Supercar: return &d.supercar;
        case MeshShape::PursuitCar: return &d.pursuitCar;
        case MeshShape::ArmouredTruck: return &d.armouredTruck;
        default: return nullptr;
    }
}

MeshData CarBody::build(const CarDesign& design, MeshDetail detail) {
    MeshData mesh;
    addLowerBody(mesh, design, detail);
    switch (design.build) {
        case CarDesign::Build::Car: addGlasshouse(mesh, design); break;
        case CarDesign::Build::Lorry:
            addCab(mesh, design);
            addCargoBox(mesh, design);
            break;
        case CarDesign::Build::Bus: addWindowBand(mesh, design); break;
    }
    addLampsAndBumpers(mesh, design, detail);
    if (detail == MeshDetail::Near) addExtras(mesh, design);
    // Comes last, so that it takes in every part. The box is centred in x and z and stands on y =
    // 0: for the saloon, 1.9 wide, 1.42 high and 4.6 long.
    MeshFactory::fitToBox(mesh, {-design.width * 0.5f, 0, -design.length * 0.5f},
                          {design.width * 0.5f, design.height, design.length * 0.5f});
    return mesh;
}

void CarBody::addLowerBody(MeshData& mesh, const CarDesign& d, MeshDetail detail) {
    const float half = d.length * 0.5f - proud;
    const float halfWidth = d.width * 0.5f;
    // The ends and the points where the nose and tail begin to slope; between them the top is
    // straight, so far detail needs no more.
    std::vector<float> stations = {-half, -half + d.tailLength, half - d.noseLength, half};
    if (detail == MeshDetail::Near) {
        const float r = archRadius(d);
        for (int axle = 0; axle < d.axleCount; ++axle) {
            const float z = d.axles[static_cast<std::size_t>(axle)];
            // The arch's walls rise almost straight; a step of 2 cm keeps their faces facing the right way.
            for (const float dz : {-r, -r + 0.02f, -0.7f * r, 0.0f, 0.7f * r, r - 0.02f, r}) stations.push_back(z + dz);
        }
    }
    // The arch stations were added after the ends and out of order. The loft needs them from back
    // to front, and the spacing test below looks only at the last section kept.
    std::sort(stations.begin(), stations.end());
    std::vector<LoftSection> sections;
    for (const float z : stations) {
        // An arch may reach past the end of the body; such stations are dropped.
        if (z < -half || z > half) continue;
        // Two stations almost at one place would give a sliver of a face, so the second is
        // skipped.
        if (!sections.empty() && z - sections.back().z < 0.005f) continue;
        const float top = waistAt(d, z);
        // The corners of the nose and tail are cut off in plan as well.
        const bool end = z <= -half + 1e-4f || z >= half - 1e-4f;
        const float bottom = detail == MeshDetail::Near ? undersideAt(d, z, top) : d.clearance;
        // The end sections are raised 6 cm and narrowed by the bevel, as long as 10 cm of height
        // is left. On the lorry the half-width goes from 1.2 to 1.1 and the underside from 0.45 to
        // 0.51.
        sections.push_back({z, end ? std::min(bottom + 0.06f, top - 0.1f) : bottom, top,
                            end ? halfWidth - d.bevel : halfWidth, d.bevel});
    }
    const LoftPaint coat[1] = {{paint, paint}};
    MeshFactory::addLoft(mesh, sections, coat, {trim, paint, paint});
}

// Lofts the cabin from back to front. Each coat paints the span between two neighbouring sections,
// so there must be one coat fewer than sections; whoever adds a section must add its coat in the
// matching place.
void CarBody::addGlasshouse(MeshData& mesh, const CarDesign& d) {
    const float roof = d.roofHeight > 0 ? d.roofHeight : d.height;
    const float halfWidth = d.width * 0.5f - d.cabinInset;
    // How far the cabin leans in towards the roof, growing with its height up to a limit: 0.216
    // for the saloon, while the van's 0.44 is cut to 0.25.
    const float tumblehome = std::min(0.25f, (roof - d.waist) * 0.4f);
    std::vector<LoftSection> sections;
    std::vector<LoftPaint> coats;
    const PartColour panel = paint;
    // Side glass behind `glassFrom` is panelled over.
    const auto sides = [&](float from) { return from < d.glassFrom ? panel : glass; };
    const float foot = waistAt(d, d.cabinBack);
    // A rear window that slopes by more than 1 cm starts from a section only 2 cm high, sunk into
    // the waist so that no gap shows.
    if (d.roofBack - d.cabinBack > 0.01f) {
        sections.push_back({d.cabinBack, foot - 0.02f, foot, halfWidth, 0});
        coats.push_back({sides(d.cabinBack), d.cabinBack < d.glassFrom ? panel : glass});
    }
    sections.push_back({d.roofBack, waistAt(d, d.roofBack) - 0.02f, roof, halfWidth - 0.02f, tumblehome});
    // The sides change from panel to glass at this point, so the loft needs a section there. The
    // van is panelled from -2.45 to 0.55 and glazed from 0.55 to the roof's front at 1.0.
    if (d.glassFrom > d.roofBack && d.glassFrom < d.roofFront) {
        coats.push_back({panel, paint});
        sections.push_back({d.glassFrom, waistAt(d, d.glassFrom) - 0.02f, roof, halfWidth - 0.02f, tumblehome});
    }
    coats.push_back({sides(d.roofFront), paint});
    sections.push_back({d.roofFront, waistAt(d, d.roofFront) - 0.02f, roof, halfWidth - 0.02f, tumblehome});
    // The windscreen: the roof section shrinks to a 2 cm strip at the waist, and the span between
    // them is all glass.
    if (d.cabinFront - d.roofFront > 0.01f) {
        const float front = waistAt(d, d.cabinFront);
        coats.push_back({glass, glass});
        sections.push_back({d.cabinFront, front - 0.02f, front, halfWidth, 0});
    }
    // An upright back is glazed only if glass reaches that far. The van's, at -2.45, lies behind
    // its `glassFrom` of 0.55 and is panelled.
    const PartColour back = d.roofBack - d.cabinBack > 0.01f || d.cabinBack >= d.glassFrom ? glass : panel;
    MeshFactory::addLoft(mesh, sections, coats, {trim, back, glass});
}

void CarBody::addCab(MeshData& mesh, const CarDesign& d) {
    const float half = d.length * 0.5f - proud;
    const float halfWidth = d.width * 0.5f;
    const float roof = d.roofHeight > 0 ? d.roofHeight : d.height;
    // The cab's panelled lower half, then its glazed top with the windscreen raked back.
    const LoftSection block[2] = {{d.cabinBack, d.waist - 0.02f, d.glassBottom, halfWidth, 0.05f},
                                  {half, d.waist - 0.02f, d.glassBottom, halfWidth, 0.05f}};
    const LoftPaint panel[1] = {{paint, paint}};
    MeshFactory::addLoft(mesh, block, panel, {trim, paint, paint});
    const float inset = 0.05f;
    // The top starts 2 cm inside the block below, so that no gap opens between them. The last
    // section is a 4 cm strip, which makes the rake: the lorry's windscreen falls from 2.95 at z =
    // 4.0 to 2.02 at z = 4.19.
    const LoftSection top[3] = {{d.cabinBack, d.glassBottom - 0.02f, roof, halfWidth - inset, 0.15f},
                                {d.roofFront, d.glassBottom - 0.02f, roof, halfWidth - inset, 0.15f},
                                {half - 0.02f, d.glassBottom - 0.02f, d.glassBottom + 0.02f, halfWidth - inset, 0}};
    const LoftPaint coats[2] = {{glass, paint}, {glass, glass}};
    MeshFactory::addLoft(mesh, top, coats, {trim, paint, glass});
}

void CarBody::addCargoBox(MeshData& mesh, const CarDesign& d) {
    // A little in from the sides, so that the trailer's band stands proud within the box.
    const float halfWidth = d.width * 0.5f - 0.02f;
    const PartColour sides = d.paintedBox ? paint : cargoWhite;
    const LoftSection box[2] = {{d.boxBack, d.waist - 0.02f, d.height, halfWidth, 0.06f},
                                {d.boxFront, d.waist - 0.02f, d.height, halfWidth, 0.06f}};
    const LoftPaint coat[1] = {{sides, sides}};
    MeshFactory::addLoft(mesh, box, coat, {trim, sides, sides});
    // A painted trailer carries a pale band along its sides, so that it is told from a rigid lorry.
    if (d.paintedBox) {
        // Stops 0.2 short of the box at either end: on the big lorry it is 8.6 long and centred at
        // -1.2, so it runs from -5.5 to 3.1.
        const float length = d.boxFront - d.boxBack - 0.4f;
        addBoxAt(mesh, {0, d.height - 0.35f, (d.boxFront + d.boxBack) * 0.5f}, {d.width, 0.25f, length},
                 cargoWhite);
    }
}

void CarBody::addWindowBand(MeshData& mesh, const CarDesign& d) {
    const float half = d.length * 0.5f - proud;
    const float halfWidth = d.width * 0.5f;
    const float windowsTop = d.roofHeight > 0 ? d.roofHeight : d.height;
    // The glass stands 4 cm in from the sides and 2 cm in from the ends, so the roof overhangs it.
    // The roof starts 2 cm below the top of the glass to close the joint.
    const LoftSection band[2] = {{-half + 0.02f, d.glassBottom - 0.02f, windowsTop, halfWidth - 0.04f, 0},
                                 {half - 0.02f, d.glassBottom - 0.02f, windowsTop, halfWidth - 0.04f, 0}};
    const LoftPaint glazed[1] = {{glass, glass}};
    MeshFactory::addLoft(mesh, band, glazed, {trim, glass, glass});
    const LoftSection roof[2] = {{-half, windowsTop - 0.02f, d.height, halfWidth, d.bevel},
                                 {half, windowsTop - 0.02f, d.height, halfWidth, d.bevel}};
    const LoftPaint coat[1] = {{paint, paint}};
    MeshFactory::addLoft(mesh, roof, coat, {trim, paint, paint});
}

void CarBody::addLampsAndBumpers(MeshData& mesh, const CarDesign& d, MeshDetail detail) {
    const float half = d.length * 0.5f;
    const float noseTop = waistAt(d, half - proud);
    const bool large = d.build != CarDesign::Build::Car || d.height > 1.8f;
    const Vec3 lampSize = large ? Vec3{0.5f, 0.22f, 0.06f} : Vec3{0.42f, 0.16f, 0.06f};
    // Headlamps sit a little below the tail lamps, and lower still where the nose drops. The
    // supercar's nose ends at 0.44, so its lamps go to 0.28 instead of 0.588 and stay clear of the
    // edge.
    const float headHeight = std::min(d.lampHeight - 0.05f, noseTop - lampSize.y);
    for (const float side : {-1.0f, 1.0f}) {
        addLamp(mesh, detail, {side * (d.width * 0.5f - 0.35f), headHeight, half - lampSize.z * 0.5f}, lampSize, 1,
                headlamp);
        addLamp(mesh, detail, {side * (d.width * 0.5f - 0.3f), d.lampHeight, -half + lampSize.z * 0.5f}, lampSize, -1,
                taillamp);
    }
    if (detail == MeshDetail::Far) return;
    const float bumperHeight = 0.2f;
    // The 0.06 matches the raised ends of the lower body, so the bumper's lower edge is level with
    // them: 0.28 on the saloon, with the top at 0.48.
    const float bumperY = d.clearance + 0.06f + bumperHeight * 0.5f;
    const float bumperWidth = d.width - 2 * d.bevel;
    for (const float end : {-1.0f, 1.0f})
        addBoxAt(mesh, {0, bumperY, end * (half - 0.06f)}, {bumperWidth, bumperHeight, 0.12f}, trim);
    // The grille, at the height of the headlamps and between them.
    addBoxAt(mesh, {0, headHeight, half - 0.03f}, {d.width * 0.3f, lampSize.y, 0.06f}, trim);
    // Number plates: pale, so that the car's back reads on a dark road.
    addBoxAt(mesh, {0, bumperY + bumperHeight * 0.5f + 0.08f, -half + 0.03f}, {0.52f, 0.13f, 0.06f}, plate);
    addBoxAt(mesh, {0, bumperY, half - 0.01f}, {0.52f, 0.12f, 0.02f}, plate);
}

void CarBody::addExtras(MeshData& mesh, const CarDesign& d) {
    const float half = d.length * 0.5f - proud;
    if (d.extras & CarDesign::Spoiler) {
        const float deck = waistAt(d, -half + 0.25f);
        // The blade's underside is 0.175 above the deck and the posts below rise to 0.18, so they
        // meet. Moving one means moving the other.
        addBoxAt(mesh, {0, deck + 0.2f, -half + 0.22f}, {d.width - 0.3f, 0.05f, 0.3f}, paint);
        for (const float side : {-1.0f, 1.0f})
            addBoxAt(mesh, {side * (d.width * 0.5f - 0.4f), deck + 0.09f, -half + 0.22f}, {0.06f, 0.18f, 0.12f}, trim);
    }
    if (d.extras & CarDesign::BonnetScoop) {
        // Puts the scoop's front edge, 0.35 ahead of its centre, just where the nose begins to
        // slope, so it lies on the level part: from 1.01 to 1.71 on the muscle car.
        const float z = half - d.noseLength - 0.35f;
        addBoxAt(mesh, {0, waistAt(d, z) + 0.05f, z}, {0.55f, 0.1f, 0.7f}, trim);
    }
    // `half` leaves out the 4 cm that lamps and trims may stand proud, and half the bar's depth is
    // 4 cm, so its front face ends exactly at the design's length.
    if (d.extras & CarDesign::PushBar)
        addBoxAt(mesh, {0, d.clearance + 0.32f, half - 0.0f}, {d.width * 0.6f, 0.3f, 0.08f}, trim);
}

}  // namespace desktop
