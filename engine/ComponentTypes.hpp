#pragma once

#include <map>
#include <string_view>

#include "engine/ComponentType.hpp"

namespace engine {

/// Every component class that scene data and the scenario runner may name.
class ComponentTypes {
public:
    ComponentTypes();
    void add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;

private:
    std::map<std::string_view, const ComponentType*, std::less<>> byName_;
};

}  // namespace engine
