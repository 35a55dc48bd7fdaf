#pragma once

#include "desktop/MeshData.hpp"
#include "engine/scene/Mesh.hpp"

namespace desktop {

/// The lighter mesh the renderer draws `shape` with once it is small on the screen: a vehicle's far
/// detail, or a round shape with fewer sides. Empty when the shape keeps its full mesh.
MeshData farVersion(engine::MeshShape shape);

}  // namespace desktop
