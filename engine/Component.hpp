#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ComponentType.hpp"
#include "engine/Field.hpp"
#include "engine/Method.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Collider;
class Engine;
class Object;
class Transform;

/// A collision between two solid colliders, as the receiving side sees it.
struct Collision {
    Collider* collider = nullptr;  // the other side's collider
    Vec3 relativeVelocity;
};

/// A behaviour attached to an object. The frame loop calls its hooks in the fixed order of Engine::frame.
class Component {
public:
    static const ComponentType Type;

    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual const ComponentType& type() const = 0;
    /// Visits every field that scene data, cloning and the scenario runner can reach.
    virtual void describeFields(FieldVisitor&) {}
    /// Called once after a scene or template has been loaded and its references resolved;
    /// returns a description of what is wrong, or an empty text.
    virtual std::string checkLoaded() { return {}; }

    Object& object() const { return *object_; }
    /// What an engine::Ref to this component holds; released once the component is destroyed.
    RefId refId() const { return refId_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// True while the object is active in the hierarchy and this component enabled (its enabled hook ran).
    bool isActiveAndEnabled() const { return live_; }

    /// Calls the named method `delay` seconds of game time from now.
    void callLater(std::string_view method, float delay, const Argument& argument = {});
    /// Calls the named method after `delay`, then every `period` seconds.
    void callRepeating(std::string_view method, float delay, float period);
    /// Drops every pending named call of this component.
    void cancelTimedCalls();
    bool isCallPending(std::string_view method) const;
    /// Runs `step` after `delay` seconds of game time, as one stage of a staged routine. Stages stop
    /// when the object is deactivated or destroyed; named calls do not.
    void afterDelay(float delay, std::function<void()> step);
    void stopRoutines();

    // Hooks, in the order the engine calls them over a component's life.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterMovement() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

    /// True once the created hook has run.
    bool created() const { return created_; }
    /// True once destroyed: its hooks run no more and references to it read as none.
    bool destroyed() const { return destroyed_; }

private:
    // The life cycle is the engine's to run: these are for the classes that run it.
    friend class Engine;
    friend class LiveIndex;
    friend class Object;
    friend class OrderedComponents;
    friend class Scheduler;

    void attach(Object& object) { object_ = &object; }
    bool started() const { return started_; }
    void markCreated() { created_ = true; }
    void markStarted() { started_ = true; }
    void markDestroyed();
    /// Brings the enabled hooks in line with the object's activation and the enabled flag.
    void refreshLive();
    std::uint32_t callEpoch() const { return callEpoch_; }
    std::uint32_t routineEpoch() const { return routineEpoch_; }
    /// Creation order in the engine (from 1; 0 until registered), and the place in its list.
    std::uint64_t order() const { return order_; }
    std::size_t registryIndex() const { return registryIndex_; }
    void setRegistry(std::uint64_t order, std::size_t index) {
        order_ = order;
        registryIndex_ = index;
    }
    void setRegistryIndex(std::size_t index) { registryIndex_ = index; }
    bool destroyQueued() const { return destroyQueued_; }
    void markDestroyQueued() { destroyQueued_ = true; }

    /// The named method of this class; logs and gives null when there is none.
    const Method* methodToCall(std::string_view method) const;

    Object* object_ = nullptr;
    RefId refId_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    std::uint64_t order_ = 0;
    std::size_t registryIndex_ = 0;
    std::uint32_t callEpoch_ = 0;
    std::uint32_t routineEpoch_ = 0;
};

}  // namespace engine
