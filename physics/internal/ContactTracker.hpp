#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vec3.hpp"

namespace physics {
class BoxCollider;
}

namespace physics::internal {

/// Two colliders touching in one physics step; `a` is the one registered first.
struct Contact {
    std::uint64_t key = 0;
    BoxCollider* a = nullptr;
    BoxCollider* b = nullptr;
    bool trigger = false;       // at least one side is a trigger
    engine::Vec3 velocityA, velocityB;  // of their bodies before the step

    bool operator<(const Contact& other) const { return key < other.key; }
};

/// Turns the contacts of each step into trigger enter, stay and exit and collision enter by
/// comparing them with the step before, and hands those to the components after the step.
class ContactTracker {
public:
    /// Room for the contacts of a busy road from the start, so that steps do not grow the lists.
    ContactTracker() {
        current_.reserve(expectedContacts);
        previous_.reserve(expectedContacts);
        events_.reserve(expectedContacts);
        changes_.reserve(expectedContacts);
        changeTimes_.reserve(expectedContacts);
        exits_.reserve(expectedContacts);
    }
    /// The list the step fills with this step's contacts (in any order, duplicates allowed).
    std::vector<Contact>& beginStep();
    /// Compares with the previous step and calls the components' hooks.
    void dispatch();
    /// A collider left the world while touching: its trigger pairs end with an exit at the next dispatch.
    void colliderRemoved(const BoxCollider& collider);
    /// A collider is being destroyed: nothing more is said about it.
    void colliderDestroyed(const BoxCollider& collider);
    // Both take effect before the next step begins, in the order they were told.

private:
    static constexpr std::size_t expectedContacts = 1024;
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        Contact contact;
    };
    void compare();
    static void deliver(const Event& event);
    void settleChanges();

    std::vector<Contact> previous_;
    std::vector<Contact> current_;
    std::vector<Contact> pendingExits_;
    std::vector<Event> events_;
    // Removals and destructions told since the last step, in turn, settled all at once before the
    // next: one at a time, each was a pass over the contacts, and a scene's unload took time in its
    // colliders times their contacts. The other lists are kept for their room.
    struct Change {
        const BoxCollider* collider;
        bool destroyed;
    };
    std::vector<Change> changes_;
    std::vector<std::pair<const BoxCollider*, std::size_t>> changeTimes_;
    struct Exit {
        std::size_t time, kept;
        Contact contact;
    };
    std::vector<Exit> exits_;
};

}  // namespace physics::internal
