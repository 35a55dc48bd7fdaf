/*
 * Maintains a tree in which each object owns its children and components, while roots are handed
 * to and taken from the engine. Whether an object is active in the hierarchy is stored, not
 * computed on reading, so a change of parent or of its own flag ends in refreshActivation, which
 * passes the result down and runs the component hooks. Renaming, retagging and adding components
 * also inform the engine, except on a detached object, which stays inactive.
 */
#include "engine/Object.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"

namespace engine {

Object::Object(Engine& engine, std::string name)
    : engine_(engine), refId_(RefSlots::take(this)), name_(std::move(name)) {}

Object::~Object() {
    // Comes before the members are destroyed, so the name and tag that LiveIndex looks entries up
    // by can still be read.
    if (!detached_) engine_.forgetLiveObject(*this);
    RefSlots::release(refId_);
}

void Object::setName(std::string name) {
    if (detached_) {
        name_ = std::move(name);
        return;
    }
    engine_.forgetLiveObject(*this);
    name_ = std::move(name);
    engine_.noteLiveObject(*this);
}

void Object::setTag(std::string tag) {
    if (detached_) {
        tag_ = std::move(tag);
        return;
    }
    // Unlike a rename, the tag changes first: LiveIndex::retagObject reads the new tag from the
    // object and needs the old one passed in.
    const std::string before = std::exchange(tag_, std::move(tag));
    engine_.retagLiveObject(*this, before);
}

RefId refIdOf(const Object& object) { return object.refId(); }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

void Object::refreshActivation() {
    const bool active = !detached_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the descent, as nothing below can change through this object.
    // Activating a parent thus stops at a child whose own flag is off, leaving its whole subtree
    // untouched.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Indexed loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.destroyed()) continue;
        if (active && !component.created()) {
            // Marked before the hook runs, so a nested refresh from inside onCreated doesn't run
            // it a second time.
            component.markCreated();
            component.onCreated();
        }
        if (!active) component.stopRoutines();
        component.refreshLive();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivation();
}

void Object::setParent(Object* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // World values are read while the old parent is still linked, since releasing the object
    // clears that link.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    std::unique_ptr<Object> self;
    if (parent_) {
        self = parent_->releaseChild(*this);
    } else {
        self = engine_.takeRoot(*this);
    }
    if (!self) return;
    if (parent) {
        parent->addChild(std::move(self));
    } else {
        engine_.addRoot(std::move(self));
    }
    if (keepWorldPlacement) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent's scale is 0 the world figure is used as it is, avoiding a division by zero.
        transform_.setLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                  parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                  parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
    }
    transform_.markReparented();
    refreshActivation();
}

// An empty path gives the object itself, and so "a/" finds the same child as "a". The first child
// of a name is taken without going back: if two are called "a" and just the second holds "b",
// "a/b" gives null.
Object* Object::find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

Object* findFromRoot(Object& root, std::string_view path) {
    const std::size_t slash = path.find('/');
    if (root.name() != path.substr(0, slash)) return nullptr;
    return slash == std::string_view::npos ? &root : root.find(path.substr(slash + 1));
}

Object* findFromRoots(std::span<Object* const> roots, std::string_view path) {
    for (Object* root : roots) {
        // Roots sharing a name are tried in turn, so a path that fails under the first can still
        // succeed under the next.
        if (Object* found = findFromRoot(*root, path)) return found;
    }
    return nullptr;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& Object::addComponent(const ComponentType& type) {
    adoptComponent(type.factory());
    Component& component = *components_.back();
    if (!detached_) {
        engine_.registerComponent(component);
        // On an inactive object the creation hook waits until refreshActivation first turns the
        // object active.
        if (activeInHierarchy_) {
            component.markCreated();
            component.onCreated();
            component.refreshLive();
        }
    }
    return component;
}

// Takes ownership without registering the component or running hooks; addComponent does both
// afterwards where they apply. The pointer must not be null.
void Object::adoptComponent(std::unique_ptr<Component> component) {
    component->attach(*this);
    components_.push_back(std::move(component));
}

Component* Object::getComponent(const ComponentType& type) const {
    for (const auto& component : components_) {
        if (component->type().isA(type) && !component->destroyed()) return component.get();
    }
    return nullptr;
}

Component* Object::getComponentInChildren(const ComponentType& type, bool includeInactive) const {
    Component* found = nullptr;
    collectComponents(type, includeInactive, [&](Component& c) {
        // The callback can't stop the walk, so later matches are visited and ignored.
        if (!found) found = &c;
    });
    return found;
}

void Object::sendMessage(std::string_view method, const Argument& argument) {
    bool received = false;
    // Indexed, as a called method may add components and so move the array's storage. The
    // destroyed check is made at each step because an earlier receiver may have destroyed a later
    // one.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.destroyed()) continue;  // destroyed earlier in this frame
        if (const Method* found = component.type().findMethod(method)) {
            found->invoke(component, argument);
            received = true;
        }
    }
    if (!received) engine_.log().error("no component of \"" + name_ + "\" has a method \"" + std::string(method) + "\"");
}

// Sets just the links; setParent calls refreshActivation once the child is in place.
void Object::addChild(std::unique_ptr<Object> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

std::unique_ptr<Object> Object::releaseChild(Object& child) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the child.
    std::unique_ptr<Object> released = std::move(*it);
    children_.erase(it);
    released->parent_ = nullptr;
    return released;
}

std::unique_ptr<Component> Object::releaseComponent(Component& component) {
    const auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> released = std::move(*it);
    components_.erase(it);
    return released;
}

}  // namespace engine
