#pragma once

#include <map>
#include <string_view>

#include "engine/ComponentType.hpp"

namespace engine {

class SharedFields;

/// Every component class that scene data and the scenario runner may name.
class ComponentTypes {
public:
    /// Class-level fields of the classes added go to `sharedFields`.
    explicit ComponentTypes(SharedFields& sharedFields);
    /// Adds the class and registers its class-level fields under "ClassName.field".
    void add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;

private:
    SharedFields& sharedFields_;
    std::map<std::string_view, const ComponentType*, std::less<>> byName_;
};

}  // namespace engine
