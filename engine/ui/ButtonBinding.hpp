#pragma once

#include <string>

#include "engine/Component.hpp"

namespace engine {

/// One operation a button runs: a named method of a component of the target object, with an optional argument.
struct ButtonBinding {
    Ref<Object> target;
    std::string component;
    std::string method;
    std::string argument;

    void describeFields(FieldVisitor& v) {
        v("target", target);
        v("component", component);
        v("method", method);
        v("argument", argument);
    }

    /// Looks the class and the method up; returns what is wrong, or an empty text.
    std::string resolve(const class ComponentTypes& types);
    /// Runs the operation; false (with `problem` set) when the target has no such component.
    bool run(const ComponentTypes& types, std::string& problem);

private:
    const ComponentType* type_ = nullptr;
    const Method* resolved_ = nullptr;
    Argument parsed_;
};

}  // namespace engine
