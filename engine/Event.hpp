#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace engine {

/// A class-level event: handlers run in the order they were added. Each handler is added under the
/// subscribing component, which can remove it again; once that component is gone its handler is
/// never run and is dropped, so a class-level event outlives scenes and engines safely.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void add(Component& owner, Handler handler) { handlers_.push_back({Ref<Component>(owner), std::move(handler)}); }
    void remove(const Component& owner) {
        std::erase_if(handlers_, [&](const Entry& e) { return e.owner == &owner || !e.owner; });
    }
    /// True when no live subscriber is left.
    bool empty() const {
        return std::none_of(handlers_.begin(), handlers_.end(), [](const Entry& e) { return bool(e.owner); });
    }
    void clear() { handlers_.clear(); }

    /// Runs every live subscriber's handler; handlers may add or remove handlers meanwhile (the
    /// change counts from the next raise).
    void raise(Args... args) {
        std::erase_if(handlers_, [](const Entry& e) { return !e.owner; });
        if (handlers_.empty()) return;
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            // A handler may unload a later subscriber's scene; that one is not called.
            if (entry.owner) entry.handler(args...);
        }
    }

private:
    struct Entry {
        Ref<Component> owner;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace engine
