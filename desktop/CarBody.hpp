#pragma once

#include <array>

#include "desktop/MeshFactory.hpp"

namespace desktop {

/// The proportions of one kind of vehicle, in metres: the box it fills has its floor on the ground
/// (y = 0), its middle at x = z = 0 and its nose towards +z. The wheels are not part of the body (the
/// cars carry them as objects of their own, so that they turn); the body leaves an arch over each.
struct CarDesign {
    enum class Build {
        Car,    // a lower body with a glasshouse on its waist
        Lorry,  // a cab in front of a cargo box, on a chassis
        Bus,    // a tall body with a band of windows all round
    };
    Build build = Build::Car;
    float width, height, length;
    /// The lower body: from `clearance` to `waist`, its nose and tail sloping down by their drops over
    /// their lengths.
    float clearance, waist;
    float noseDrop, noseLength, tailDrop, tailLength;
    /// Car: the glasshouse's foot from `cabinBack` to `cabinFront`, its roof from `roofBack` to
    /// `roofFront`, standing in from the body's sides by `cabinInset`. Lorry: the cab from `cabinBack`
    /// to the nose, its roof ending at `roofFront`. Bus: unused.
    float cabinBack, roofBack, roofFront, cabinFront;
    float cabinInset = 0.12f;
    /// The top of the glass: the roof of a car, of a lorry's cab, of a bus's windows; 0 for `height`.
    float roofHeight = 0;
    /// Lorry and bus: where the glass begins above the ground.
    float glassBottom = 0;
    /// The middle of the tail lamps above the ground (the cars' own lamp lenses sit there too).
    float lampHeight;
    float bevel = 0.12f;  // the body's upper edges cut off by this
    /// Behind this z a car's glasshouse is closed panel (a van's load space); at the back by default.
    float glassFrom = -1e9f;
    /// Lorry: the cargo box, from its back to its front, painted (true) or plain white.
    float boxBack = 0, boxFront = 0;
    bool paintedBox = false;
    std::array<float, 3> axles{};
    int axleCount = 2;
    float wheelRadius, wheelCentre;
    enum Extra { None = 0, Spoiler = 1, BonnetScoop = 2, PushBar = 4, RoofRails = 8 };
    int extras = None;
};

/// Builds the low-poly vehicles: bevelled bodies with wheel arches, windows, lamps and bumpers.
class CarBody {
public:
    /// Triangles a vehicle's body may take at each detail, wheels not counted; a phone draws a few
    /// dozen such cars a frame without effort.
    static constexpr int nearTriangleBudget = 600;
    static constexpr int farTriangleBudget = 160;
    /// A whole traffic or enemy car: body, wheels (the largest share), lamp lenses, gun and marker.
    static constexpr int wholeCarTriangleBudget = 1400;

    /// The design of a vehicle shape; null for shapes that are not vehicles.
    static const CarDesign* design(engine::MeshShape shape);
    static MeshData build(const CarDesign& design, MeshDetail detail);

private:
    static void addLowerBody(MeshData& mesh, const CarDesign& design, MeshDetail detail);
    static void addGlasshouse(MeshData& mesh, const CarDesign& design);
    static void addCab(MeshData& mesh, const CarDesign& design);
    static void addCargoBox(MeshData& mesh, const CarDesign& design);
    static void addWindowBand(MeshData& mesh, const CarDesign& design);
    static void addLampsAndBumpers(MeshData& mesh, const CarDesign& design, MeshDetail detail);
    static void addExtras(MeshData& mesh, const CarDesign& design);
};

}  // namespace desktop
