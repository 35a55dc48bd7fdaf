#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Transform.hpp"

namespace engine {

class Engine;

/// A scene object: name, tag, layer, activation, hierarchy, placement and components.
/// A detached object (a template, or one being built by the loader or the cloner) runs no hooks
/// until the engine adopts it into the scene.
class Object {
public:
    Object(Engine& engine, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Engine& engine() const { return engine_; }
    /// What an engine::Ref to this object holds.
    RefId refId() const { return refId_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);
    /// The tag every object has until given another.
    static constexpr std::string_view untagged = "Untagged";
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    std::span<const std::unique_ptr<Object>> children() const { return children_; }
    Object& child(std::size_t index) const { return *children_[index]; }
    std::size_t childCount() const { return children_.size(); }
    /// Moves this object under `parent` (null: to the scene roots), keeping its world placement if asked.
    void setParent(Object* parent, bool keepWorldPlacement = true);
    /// The object at a slash-separated path of names below this one ("gameplay items/time/time value").
    Object* find(std::string_view path) const;
    /// Path from the scene root, names joined by "/".
    std::string path() const;

    std::span<const std::unique_ptr<Component>> components() const { return components_; }
    Component& addComponent(const ComponentType& type);
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(T::Type));
    }
    Component* getComponent(const ComponentType& type) const;
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(T::Type));
    }
    /// This object's or its descendants' first component of the class, depth first.
    Component* getComponentInChildren(const ComponentType& type, bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::Type, includeInactive));
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        collectComponents(T::Type, includeInactive, [&](Component& c) { out.push_back(static_cast<T*>(&c)); });
    }
    /// Calls the named method on every component of this object that has it.
    void sendMessage(std::string_view method, const Argument& argument = {});

    /// Survives scene loads (roots only).
    bool keptAcrossLoads() const { return keptAcrossLoads_; }
    /// True from its destroy until the end of the frame, when it goes.
    bool destroyPending() const { return destroyPending_; }

private:
    // Building, adopting and tearing down trees is the engine's, the loader's and the cloner's.
    friend class Engine;
    friend class ObjectCloner;
    friend class SceneLoader;

    bool detached() const { return detached_; }
    void setDetached(bool detached) { detached_ = detached; }
    void setKeptAcrossLoads(bool kept) { keptAcrossLoads_ = kept; }
    void markDestroyPending() { destroyPending_ = true; }
    void addChild(std::unique_ptr<Object> child);
    std::unique_ptr<Object> releaseChild(Object& child);
    std::unique_ptr<Component> releaseComponent(Component& component);
    void setActiveSelfSilently(bool active) { activeSelf_ = active; }
    /// Recomputes activation down the tree, running created and enabled or disabled hooks.
    void refreshActivation();
    void adoptComponent(std::unique_ptr<Component> component);

    template <class Fn>
    void collectComponents(const ComponentType& type, bool includeInactive, Fn&& fn) const;

    Engine& engine_;
    RefId refId_;
    std::string name_;
    std::string tag_ = std::string(untagged);
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool detached_ = true;
    bool keptAcrossLoads_ = false;
    bool destroyPending_ = false;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

/// The object at a path whose first name is one of `roots`' ("Canvas/menu/play").
Object* findFromRoots(std::span<Object* const> roots, std::string_view path);
/// The object at a path whose first name is `root`'s, or null.
Object* findFromRoot(Object& root, std::string_view path);

template <class Fn>
void Object::collectComponents(const ComponentType& type, bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_ && !detached_) return;
    for (const auto& component : components_) {
        if (component->type().isA(type) && !component->destroyed()) fn(*component);
    }
    for (const auto& child : children_) child->collectComponents(type, includeInactive, fn);
}

}  // namespace engine
