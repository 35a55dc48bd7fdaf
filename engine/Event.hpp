#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

/// A class-level event: handlers run in the order they were added. Each handler is added under an
/// owner (usually the subscribing component) so that the owner can remove it again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void add(const void* owner, Handler handler) { handlers_.push_back({owner, std::move(handler)}); }
    void remove(const void* owner) {
        std::erase_if(handlers_, [&](const Entry& e) { return e.owner == owner; });
    }
    bool empty() const { return handlers_.empty(); }
    void clear() { handlers_.clear(); }

    /// Runs every handler; handlers may add or remove handlers meanwhile (the change counts from the next raise).
    void raise(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) entry.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace engine
