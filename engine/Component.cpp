/*
 * Carries out a component's changes of state and hands its timed work to the engine's scheduler.
 * refreshLive compares the wanted state with live_ and fires a hook only when they differ, and
 * markDestroyed ends the life cycle.
 */
#include "engine/Component.hpp"

#include "engine/Engine.hpp"
#include "engine/Object.hpp"

namespace engine {

const ComponentType Component::Type("Component", nullptr);

Component::Component() : refId_(RefSlots::take(this)) {}

Component::~Component() { RefSlots::release(refId_); }

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

RefId refIdOf(const Component& component) { return component.refId(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::refreshLive() {
    const bool live = created_ && !destroyed_ && enabled_ && object_ && object_->activeInHierarchy();
    if (live == live_) return;
    // Stored before the hooks run, so a hook that calls setEnabled compares against the new state.
    live_ = live;
    engine().liveChanged(*this);
    if (live) {
        onEnabled();
    } else {
        onDisabled();
    }
}

// The disabled hook precedes the destroyed one, and both run before destroyed_ is set and the
// reference released. A component never created gets no destroyed hook.
void Component::markDestroyed() {
    if (live_) {
        live_ = false;
        engine().liveChanged(*this);
        onDisabled();
    }
    if (created_) onDestroyed();
    destroyed_ = true;
    RefSlots::release(refId_);
}

// The name is looked up now, so an unknown one is logged and nothing is scheduled.
void Component::callLater(std::string_view method, float delay, const Argument& argument) {
    if (const Method* found = methodToCall(method))
        engine().scheduler().schedule(*this, *found, argument, engine().time() + delay);
}

void Component::callRepeating(std::string_view method, float delay, float period) {
    if (const Method* found = methodToCall(method))
        engine().scheduler().schedule(*this, *found, {}, engine().time() + delay, period);
}

const Method* Component::methodToCall(std::string_view method) const {
    const Method* found = type().findMethod(method);
    if (!found) engine().log().error(std::string(type().name) + " has no method \"" + std::string(method) + "\" to call");
    return found;
}

// Advances a counter of its own, leaving routineEpoch_ and staged routines alone.
void Component::cancelTimedCalls() { ++callEpoch_; }

// The object is tested first because engine() goes through it.
bool Component::isCallPending(std::string_view method) const {
    return object_ && engine().scheduler().isPending(*this, method);
}

void Component::afterDelay(float delay, std::function<void()> step) {
    engine().scheduler().scheduleStage(*this, engine().time() + delay, std::move(step));
}

void Component::stopRoutines() { ++routineEpoch_; }

}  // namespace engine
