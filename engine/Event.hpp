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

    void add(Component& owner, Handler handler) {
        if (!removed_.empty()) dropRemoved();
        handlers_.push_back({Ref<Component>(owner), std::move(handler)});
    }
    /// Takes effect at once; the handlers go in one pass when the event is next used, as a scene's
    /// many subscribers leave with it one after another.
    void remove(const Component& owner) {
        removed_.push_back(&owner);
        if (removed_.size() > handlers_.size()) dropRemoved();
    }
    /// True when no live subscriber is left.
    bool empty() const {
        dropRemoved();
        return std::none_of(handlers_.begin(), handlers_.end(), [](const Entry& e) { return bool(e.owner); });
    }
    void clear() {
        handlers_.clear();
        removed_.clear();
    }

    /// Runs every live subscriber's handler; handlers may add or remove handlers meanwhile (the
    /// change counts from the next raise).
    void raise(Args... args) {
        dropRemoved();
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
    /// Drops the handlers of the owners removed since the last time, and those of owners gone.
    void dropRemoved() const {
        std::sort(removed_.begin(), removed_.end());
        std::erase_if(handlers_, [&](const Entry& e) {
            return !e.owner || std::binary_search(removed_.begin(), removed_.end(), e.owner.get());
        });
        removed_.clear();
    }

    mutable std::vector<Entry> handlers_;
    mutable std::vector<const Component*> removed_;
};

}  // namespace engine
