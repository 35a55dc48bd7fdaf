#pragma once

#include <cstddef>
#include <vector>

#include "desktop/MeshFactory.hpp"
#include "engine/scene/Mesh.hpp"

namespace desktoptest {

/// Every mesh shape that is a vehicle's body: those with a far level of detail.
inline std::vector<engine::MeshShape> vehicleShapes() {
    std::vector<engine::MeshShape> shapes;
    for (std::size_t i = 0; i < engine::meshShapeNames.size(); ++i)
        if (desktop::MeshFactory::hasFarDetail(static_cast<engine::MeshShape>(i))) shapes.push_back(static_cast<engine::MeshShape>(i));
    return shapes;
}

}  // namespace desktoptest
