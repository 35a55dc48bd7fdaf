/*
 * Keeps timed calls in a heap with the earliest due in front and runs them once runDue is given a
 * time that has reached them. Each entry records its component's epoch; wantedTarget compares it
 * with the current one, so a cancelled call stays in the heap and is dropped when its turn comes.
 */
#include "engine/Scheduler.hpp"

#include <algorithm>

#include "engine/Component.hpp"

namespace engine {

// The standard heap keeps the greatest entry in front, so the order is reversed: the later call
// counts as smaller.
bool Scheduler::later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void Scheduler::push(Entry entry) {
    entry.sequence = nextSequence_++;
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::schedule(Component& target, const Method& method, const Argument& argument, double due,
                         float period) {
    push({due, 0, &target, &method, argument, period, target.callEpoch(), {}});
}

void Scheduler::scheduleStage(Component& target, double due, std::function<void()> step) {
    push({due, 0, &target, nullptr, {}, -1.0f, target.routineEpoch(), std::move(step)});
}

Component* Scheduler::wantedTarget(const Entry& entry) {
    Component* target = entry.target.get();
    if (!target) return nullptr;
    return entry.epoch == (entry.method ? target->callEpoch() : target->routineEpoch()) ? target : nullptr;
}

bool Scheduler::isPending(const Component& target, std::string_view method) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return e.target == &target && e.method && e.method->name() == method && wantedTarget(e);
    });
}

void Scheduler::runDue(double now) {
    // Calls scheduled during this run get this number or a higher one and wait, so one that
    // reschedules itself for now cannot loop forever.
    const std::uint64_t scheduledBefore = nextSequence_;
    while (!heap_.empty() && heap_.front().due <= now && heap_.front().sequence < scheduledBefore) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry entry = std::move(heap_.back());
        heap_.pop_back();
        Component* target = wantedTarget(entry);
        if (!target) continue;
        if (entry.method) {
            entry.method->invoke(*target, entry.argument);
        } else {
            entry.step();
        }
        // The call may have cancelled its own repetition, or destroyed its component.
        target = wantedTarget(entry);
        if (entry.period >= 0 && target && !target->destroyed()) {
            // Counted from the due time, not from `now`, so late frames add no drift: due 1.0 with
            // period 0.5 gives 1.5 even when run at 1.2.
            entry.due += std::max(entry.period, 1e-4f);
            push(std::move(entry));
        }
    }
}

}  // namespace engine
