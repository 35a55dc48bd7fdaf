#include "engine/scene/Mesh.hpp"

namespace engine {

const ComponentType Mesh::Type = ComponentType::of<Mesh>("Mesh");

}  // namespace engine
