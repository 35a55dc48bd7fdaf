/*
 * Walks the chain of base pointers from a class upwards, to find a named method or test descent;
 * the chain must end in null.
 */
#include "engine/ComponentType.hpp"

namespace engine {

const Method* ComponentType::findMethod(std::string_view methodName) const {
    for (const ComponentType* type = this; type; type = type->base) {
        for (const Method& method : type->methods) {
            if (method.name() == methodName) return &method;
        }
    }
    return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
    for (const ComponentType* type = this; type; type = type->base) {
        // Compared by address: a type's identity is its one object, not its name.
        if (type == &other) return true;
    }
    return false;
}

}  // namespace engine
