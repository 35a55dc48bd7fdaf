/*
 * Turns one step's raw contact list into trigger and collision hooks. The step fills the list from
 * beginStep; dispatch then sorts it by key, merges it against the previous step's list into
 * events, and delivers those in order. The lists swap before delivery, so a handler that removes a
 * collider edits the contacts just compared, and its exits wait in pendingExits_ for the next
 * dispatch.
 */
#include "physics/internal/ContactTracker.hpp"

#include <algorithm>

#include "engine/Object.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"

namespace physics::internal {

namespace {

bool involves(const Contact& contact, const BoxCollider& collider) {
    return contact.a == &collider || contact.b == &collider;
}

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
    // What is dropped here is the list from before the last swap; its capacity stays for reuse.
    current_.clear();
    return current_;
}

void ContactTracker::dispatch() {
    // Sorting puts duplicates of a pair side by side for unique, and gives compare the rising keys
    // its merge relies on.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                   current_.end());
    compare();
    previous_.swap(current_);
    // Any of this step's contacts may end by a removal in the frame: room for them all made now,
    // not in the handler that removes them.
    if (pendingExits_.capacity() < previous_.size()) pendingExits_.reserve(previous_.capacity());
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

void ContactTracker::colliderRemoved(const BoxCollider& collider) {
    for (const Contact& contact : previous_) {
        if (contact.trigger && involves(contact, collider)) pendingExits_.push_back(contact);
    }
    // Erasing keeps the key order, and stops compare from telling the same exit again.
    std::erase_if(previous_, [&](const Contact& c) { return involves(c, collider); });
}

void ContactTracker::colliderDestroyed(const BoxCollider& collider) {
    // Exits queued by an earlier removal go too, as they hold pointers to this collider.
    std::erase_if(pendingExits_, [&](const Contact& c) { return involves(c, collider); });
    std::erase_if(previous_, [&](const Contact& c) { return involves(c, collider); });
}

}  // namespace physics::internal
