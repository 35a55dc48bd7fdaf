#include "engine/Scheduler.hpp"

#include <algorithm>

#include "engine/Component.hpp"

namespace engine {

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

bool Scheduler::stillWanted(const Entry& entry) const {
    if (!entry.target) return false;
    return entry.epoch == (entry.method ? entry.target->callEpoch() : entry.target->routineEpoch());
}

bool Scheduler::isPending(const Component& target, std::string_view method) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return e.target == &target && e.method && e.method->name() == method && stillWanted(e);
    });
}

void Scheduler::drop(const Component& target) {
    for (Entry& entry : heap_) {
        if (entry.target == &target) entry.target = nullptr;
    }
}

void Scheduler::runDue(double now) {
    const std::uint64_t scheduledBefore = nextSequence_;
    while (!heap_.empty() && heap_.front().due <= now && heap_.front().sequence < scheduledBefore) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry entry = std::move(heap_.back());
        heap_.pop_back();
        if (!stillWanted(entry)) continue;
        if (entry.method) {
            entry.method->invoke(*entry.target, entry.argument);
        } else {
            entry.step();
        }
        // The call may have cancelled its own repetition, or destroyed its component.
        if (entry.period >= 0 && stillWanted(entry) && !entry.target->destroyed()) {
            entry.due += std::max(entry.period, 1e-4f);
            push(std::move(entry));
        }
    }
}

}  // namespace engine
