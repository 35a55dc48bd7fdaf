#include "physics/internal/ContactTracker.hpp"

#include <algorithm>

#include "engine/Object.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"

namespace physics::internal {

namespace {

/// Calls `hook` on every live component of the collider's object and of its body's object.
template <class Hook>
void toComponentsOf(BoxCollider& collider, const Hook& hook) {
    // Size and active state are read afresh on each turn, because a hook may add components or
    // disable a later one. A body on the collider's own object is skipped, so no component hears
    // the same event twice.
    engine::Object& object = collider.object();
    const auto callObject = [&](engine::Object& target) {
        for (std::size_t i = 0; i < target.components().size(); ++i) {
            engine::Component& component = *target.components()[i];
            if (component.isActiveAndEnabled()) hook(component);
        }
    };
    callObject(object);
    RigidBody* body = collider.attachedBody();
    if (body && &body->object() != &object) callObject(body->object());
}

}  // namespace

std::vector<Contact>& ContactTracker::beginStep() {
    // Before the step finds contacts: a collider made since may have the address of one destroyed.
    settleChanges();
    current_.clear();
    return current_;
}

void ContactTracker::dispatch() {
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                   current_.end());
    compare();
    previous_.swap(current_);
    // Any of this step's contacts may end by a removal in the frame: room for them all made now,
    // not in the handler that removes them.
    if (pendingExits_.capacity() < previous_.size()) pendingExits_.reserve(previous_.capacity());
    if (exits_.capacity() < previous_.size()) exits_.reserve(previous_.capacity());
    // Handlers may end contacts (deactivating, disabling); those go to pendingExits_ for the next step.
    for (const Event& event : events_) deliver(event);
}

void ContactTracker::compare() {
    events_.clear();
    // Pending exits go first, so a pair that parted and met again between steps hears its exit
    // before its new enter.
    for (const Contact& exit : pendingExits_) events_.push_back({Kind::TriggerExit, exit});
    pendingExits_.clear();

    const auto began = [&](const Contact& c) {
        if (c.trigger) {
            events_.push_back({Kind::TriggerEnter, c});
            events_.push_back({Kind::TriggerStay, c});
        } else {
            events_.push_back({Kind::CollisionEnter, c});
        }
    };
    const auto ended = [&](const Contact& c) {
        // Solid contacts end silently.
        if (c.trigger) events_.push_back({Kind::TriggerExit, c});
    };
    auto before = previous_.begin();
    auto now = current_.begin();
    // With keys 3 and 5 before and 5 and 8 now, 3 ends, 5 goes on and 8 begins.
    while (before != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (before != previous_.end() && before->key < now->key)) {
            ended(*before++);
        } else if (before == previous_.end() || now->key < before->key) {
            began(*now++);
        } else {
            // The same pair on both steps: a trigger flag may have changed in between.
            if (before->trigger != now->trigger) {
                // Solid turned trigger gives enter and stay; trigger turned solid gives an exit,
                // then a collision enter.
                ended(*before);
                began(*now);
            } else if (now->trigger) {
                events_.push_back({Kind::TriggerStay, *now});
            }
            ++before;
            ++now;
        }
    }
}

void ContactTracker::deliver(const Event& event) {
    BoxCollider& a = *event.contact.a;
    BoxCollider& b = *event.contact.b;
    // After a collider leaves the world only its exit is still told.
    if (event.kind != Kind::TriggerExit && (!a.record() || !b.record())) return;
    switch (event.kind) {
        case Kind::TriggerEnter:
            toComponentsOf(a, [&](engine::Component& c) { c.onTriggerEnter(b); });
            toComponentsOf(b, [&](engine::Component& c) { c.onTriggerEnter(a); });
            break;
        case Kind::TriggerStay:
            toComponentsOf(a, [&](engine::Component& c) { c.onTriggerStay(b); });
            toComponentsOf(b, [&](engine::Component& c) { c.onTriggerStay(a); });
            break;
        case Kind::TriggerExit:
            toComponentsOf(a, [&](engine::Component& c) { c.onTriggerExit(b); });
            toComponentsOf(b, [&](engine::Component& c) { c.onTriggerExit(a); });
            break;
        case Kind::CollisionEnter: {
            // Each side gets the other's velocity less its own: at 10 and 4 along an axis, a sees
            // -6 and b sees 6.
            const engine::Collision seenByA{&b, event.contact.velocityB - event.contact.velocityA};
            const engine::Collision seenByB{&a, event.contact.velocityA - event.contact.velocityB};
            toComponentsOf(a, [&](engine::Component& c) { c.onCollisionEnter(seenByA); });
            toComponentsOf(b, [&](engine::Component& c) { c.onCollisionEnter(seenByB); });
            break;
        }
    }
}

void ContactTracker::colliderRemoved(const BoxCollider& collider) { changes_.push_back({&collider, false}); }

void ContactTracker::colliderDestroyed(const BoxCollider& collider) { changes_.push_back({&collider, true}); }

// As if each change had been made when it was told, in turn: a removal ends its collider's contacts
// still kept, a trigger's with an exit at the next dispatch; a destruction ends them, and the exits
// waiting for them, with no word. In one pass over the contacts for all the changes.
void ContactTracker::settleChanges() {
    if (changes_.empty()) return;
    // Each collider's changes by the time they were told.
    changeTimes_.clear();
    for (std::size_t time = 0; time < changes_.size(); ++time) changeTimes_.push_back({changes_[time].collider, time});
    std::sort(changeTimes_.begin(), changeTimes_.end());
    constexpr std::size_t never = ~std::size_t{0};
    const auto firstChange = [&](const BoxCollider* collider) {
        const auto at = std::lower_bound(changeTimes_.begin(), changeTimes_.end(), std::pair{collider, std::size_t{0}});
        return at != changeTimes_.end() && at->first == collider ? at->second : never;
    };
    const auto destroyedAfter = [&](const BoxCollider* collider, std::size_t time) {
        const auto end = std::upper_bound(changeTimes_.begin(), changeTimes_.end(), std::pair{collider, never});
        for (auto at = end; at != changeTimes_.begin() && (--at)->first == collider && at->second > time;) {
            if (changes_[at->second].destroyed) return true;
        }
        return false;
    };
    // The exits in the order they were told: by the change, then as the contacts were kept.
    exits_.clear();
    std::erase_if(previous_, [&](const Contact& contact) {
        const std::size_t time = std::min(firstChange(contact.a), firstChange(contact.b));
        if (time == never) return false;
        if (contact.trigger && !changes_[time].destroyed) exits_.push_back({time, exits_.size(), contact});
        return true;
    });
    std::sort(exits_.begin(), exits_.end(),
              [](const Exit& x, const Exit& y) { return x.time != y.time ? x.time < y.time : x.kept < y.kept; });
    for (const Exit& exit : exits_) {
        const Contact& contact = exit.contact;
        if (!destroyedAfter(contact.a, exit.time) && !destroyedAfter(contact.b, exit.time)) pendingExits_.push_back(contact);
    }
    changes_.clear();
}

}  // namespace physics::internal
