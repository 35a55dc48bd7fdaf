#pragma once

#include <memory>

namespace engine {

class Engine;
class Object;

/// Copies an object tree: names, tags, layers, activation, placements, components and their fields.
/// References into the original tree are pointed at the matching part of the copy.
std::unique_ptr<Object> cloneTree(const Object& original, Engine& engine);

}  // namespace engine
