#pragma once

#include <string_view>

namespace engine {
class Component;
class Engine;
struct ComponentType;
}  // namespace engine

namespace sim {

/// Finds what a script names, through the engine's own tables. Throws CommandError when nothing fits.
class ComponentFinder {
public:
    explicit ComponentFinder(engine::Engine& engine) : engine_(engine) {}

    /// A registered component class by its name.
    const engine::ComponentType& type(std::string_view name) const;
    /// "TYPE": the first component of the class on an object active in the hierarchy, else the first
    /// at all; "TYPE#N": the N-th of the class in creation order, counted from 0, active or not.
    engine::Component& component(std::string_view typeAndIndex) const;
    /// Components of the class on objects active in the hierarchy.
    int countActive(const engine::ComponentType& type) const;

private:
    engine::Component* nth(const engine::ComponentType& type, int index) const;

    engine::Engine& engine_;
};

}  // namespace sim
