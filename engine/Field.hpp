#pragma once

#include <concepts>
#include <optional>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Quat.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec3.hpp"

namespace engine {

class Component;
class Object;
struct ComponentType;

enum class FieldKind { Bool, Int, Float, Text, Vector, Rotation, Colour, Enum, Object, Component, Struct, List };

/// What a number field measures. Scene data giving it a figure outside that quantity's plausible
/// range is refused when loaded (the ranges are the scene loader's); `number` is any other figure.
/// `copies` is how many of a thing a pool makes up front.
enum class Quantity { number, position, scale, angle, speed, mass, size, copies };

class FieldVisitor;
struct FieldRef;

/// How a list field is sized and indexed without knowing its element type.
struct ListAccess {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t size);
    FieldRef (*element)(void* list, std::size_t index);
};

/// A typed view of one field of one instance: what the loader, the cloner and the scenario runner work on.
struct FieldRef {
    FieldKind kind;
    void* data;
    // Enum: its names, indexed by value.
    std::span<const std::string_view> enumNames = {};
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
    // Object reference.
    Object* (*getObject)(const void*) = nullptr;
    void (*setObject)(void*, Object*) = nullptr;
    // Component reference: the referenced class; set returns false for a component of another class.
    const ComponentType* componentType = nullptr;
    Component* (*getComponent)(const void*) = nullptr;
    bool (*setComponent)(void*, Component*) = nullptr;
    // Struct: visits the struct's own fields.
    void (*visitStruct)(void*, FieldVisitor&) = nullptr;
    // List.
    const ListAccess* list = nullptr;
    // Number, vector and list of them: what its figures measure.
    Quantity quantity = Quantity::number;
};

/// Something that walks the fields a class describes.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, const FieldRef& ref) = 0;

    template <class T>
    void operator()(std::string_view name, T& member);
    /// A field whose figures measure `quantity`.
    template <class T>
    void operator()(std::string_view name, T& member, Quantity quantity);
};

/// Enumerations that appear in fields declare their names with `enumNames(E)`, found by argument lookup.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

/// Plain data structs that appear in fields describe themselves with `describeFields(FieldVisitor&)`.
template <class T>
concept DescribedStruct = requires(T& t, FieldVisitor& v) {
    { t.describeFields(v) };
} && !std::derived_from<T, Component>;

inline FieldRef fieldRef(bool& v) { return {FieldKind::Bool, &v}; }
inline FieldRef fieldRef(int& v) { return {FieldKind::Int, &v}; }
inline FieldRef fieldRef(float& v) { return {FieldKind::Float, &v}; }
inline FieldRef fieldRef(std::string& v) { return {FieldKind::Text, &v}; }
inline FieldRef fieldRef(Vec3& v) { return {FieldKind::Vector, &v}; }
inline FieldRef fieldRef(Quat& v) { return {FieldKind::Rotation, &v}; }
inline FieldRef fieldRef(Color& v) { return {FieldKind::Colour, &v}; }

/// A reference to an object: reads as null once the object is destroyed or its scene unloaded.
inline FieldRef fieldRef(Ref<Object>& v) {
    FieldRef ref{FieldKind::Object, &v};
    ref.getObject = [](const void* p) { return static_cast<const Ref<Object>*>(p)->get(); };
    ref.setObject = [](void* p, Object* o) { *static_cast<Ref<Object>*>(p) = o; };
    return ref;
}

template <NamedEnum E>
FieldRef fieldRef(E& v) {
    FieldRef ref{FieldKind::Enum, &v};
    ref.enumNames = enumNames(E{});
    ref.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
    ref.setEnum = [](void* p, int value) { *static_cast<E*>(p) = static_cast<E>(value); };
    return ref;
}

/// A reference to a component of class T (T declares `static const ComponentType Type`): reads as
/// null once the component is destroyed. Fields hold references as Refs, never as plain pointers.
template <class T>
    requires std::derived_from<T, Component>
FieldRef fieldRef(Ref<T>& v) {
    FieldRef ref{FieldKind::Component, &v};
    ref.componentType = &T::Type;
    ref.getComponent = [](const void* p) -> Component* { return static_cast<const Ref<T>*>(p)->get(); };
    ref.setComponent = [](void* p, Component* c) {
        T* typed = dynamic_cast<T*>(c);
        if (c && !typed) return false;
        *static_cast<Ref<T>*>(p) = typed;
        return true;
    };
    return ref;
}


template <DescribedStruct T>
FieldRef fieldRef(T& v) {
    FieldRef ref{FieldKind::Struct, &v};
    ref.visitStruct = [](void* p, FieldVisitor& visitor) { static_cast<T*>(p)->describeFields(visitor); };
    return ref;
}

template <class T>
FieldRef fieldRef(std::vector<T>& v) {
    static const ListAccess access{
        [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); },
        [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); },
        [](void* p, std::size_t i) { return fieldRef((*static_cast<std::vector<T>*>(p))[i]); },
    };
    FieldRef ref{FieldKind::List, &v};
    ref.list = &access;
    return ref;
}

template <class T>
void FieldVisitor::operator()(std::string_view name, T& member) {
    field(name, fieldRef(member));
}

template <class T>
void FieldVisitor::operator()(std::string_view name, T& member, Quantity quantity) {
    FieldRef ref = fieldRef(member);
    ref.quantity = quantity;
    field(name, ref);
}

/// Finds a field by name among those a class describes.
class FieldFinder : public FieldVisitor {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    void field(std::string_view name, const FieldRef& ref) override {
        if (!found && name == name_) found = ref;
    }
    std::optional<FieldRef> found;

private:
    std::string_view name_;
};

}  // namespace engine
