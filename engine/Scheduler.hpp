#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Method.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Component;
class Log;

/// Timed calls on game time, keyed by component: named method calls, repeating calls and the
/// stages of staged routines. Calls due at the same moment run in the order they were scheduled.
/// The calls of a destroyed component are skipped: they hold it by reference, which reads as none.
class Scheduler {
public:
    // The game's per-frame steps schedule their timed call anew on every frame an effect holds (an 8 s
    // shield: 480 calls pending), so a match has several hundred pending at once: room made up front
    // rather than mid-match.
    static constexpr std::size_t initialRoom = 2048;

    Scheduler() { heap_.reserve(initialRoom); }
    void schedule(Component& target, const Method& method, const Argument& argument, double due,
                  float period = -1.0f);
    void scheduleStage(Component& target, double due, std::function<void()> step);
    bool isPending(const Component& target, std::string_view method) const;
    /// Runs the calls due at or before `now` that were scheduled before this run began.
    void runDue(double now);
    std::size_t size() const { return heap_.size(); }

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        Ref<Component> target;
        const Method* method;  // null for a routine stage
        Argument argument;
        float period;
        std::uint32_t epoch;
        std::function<void()> step;
    };
    static bool later(const Entry& a, const Entry& b);
    /// The target, while it lives and the call has not been cancelled.
    static Component* wantedTarget(const Entry& entry);
    void push(Entry entry);

    std::vector<Entry> heap_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
