#include "desktop/FarMesh.hpp"

#include "desktop/MeshFactory.hpp"

namespace desktop {

MeshData farVersion(engine::MeshShape shape) {
    if (MeshFactory::hasFarDetail(shape)) return MeshFactory::build(shape, MeshDetail::Far);
    MeshData far;
    // Small on the screen, their outline with fewer sides moves by under a pixel; they keep their box.
    if (shape == engine::MeshShape::Cylinder) MeshFactory::addCylinder(far, {}, 0.5f, 1, 1, 12, PartColour::tinted());
    if (shape == engine::MeshShape::Sphere) MeshFactory::addSphere(far, {}, 0.5f, 6, 12, PartColour::tinted());
    return far;
}

}  // namespace desktop
