#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Method.hpp"

namespace engine {

class Component;
class FieldVisitor;

/// A class with class-level fields lists them as `static void describeSharedFields(FieldVisitor&)`.
template <class T>
concept HasSharedFields = requires(FieldVisitor& visit) { T::describeSharedFields(visit); };

/// What the engine knows of a component class: its name, how to make one, its named methods.
/// Each class declares one as `static const ComponentType Type`.
struct ComponentType {
    using Factory = std::unique_ptr<Component> (*)();

    ComponentType(std::string_view name, Factory factory, std::initializer_list<Method> methods = {},
                  const ComponentType* base = nullptr)
        : name(name), factory(factory), methods(methods), base(base) {}

    /// A concrete class T: made with its default constructor.
    template <class T>
    static ComponentType of(std::string_view name, std::initializer_list<Method> methods = {},
                            const ComponentType* base = nullptr) {
        ComponentType type(name, [] { return std::unique_ptr<Component>(new T()); }, methods, base);
        if constexpr (HasSharedFields<T>) type.describeSharedFields = &T::describeSharedFields;
        // A hook the class leaves as it is names the base's member: its pointer type says so.
        type.hooks = {!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>,
                      !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>,
                      !std::is_same_v<decltype(&T::onAfterMovement), void (Component::*)()>};
        return type;
    }

    /// The method of that name, this class's own first, then its base classes'.
    const Method* findMethod(std::string_view methodName) const;
    /// True for this class and the classes derived from it.
    bool isA(const ComponentType& other) const;

    std::string_view name;
    Factory factory;  // null for abstract classes
    std::vector<Method> methods;
    const ComponentType* base;
    /// Visits the class-level fields, registered as "ClassName.field" with the class; null for none.
    void (*describeSharedFields)(FieldVisitor&) = nullptr;
    /// Which per-step hooks the class has: the frame loop calls only those (all, unless made by `of`).
    struct Hooks {
        bool physicsStep = true, frame = true, afterMovement = true;
    } hooks;
};

}  // namespace engine
