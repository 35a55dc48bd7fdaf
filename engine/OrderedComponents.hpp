#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Component.hpp"

namespace engine {

/// Components kept in creation order, for a frame step to walk only those that have work: added
/// and removed as they come and go, walkable while its own calls add and remove.
class OrderedComponents {
public:
    void add(Component& component) {
        const auto at = after(component.order() - 1);
        if (at == items_.end() || *at != &component) items_.insert(at, &component);
    }
    void remove(Component& component) {
        const auto at = after(component.order() - 1);
        if (at != items_.end() && *at == &component) items_.erase(at);
    }
    /// Removes at once every one `leaves` says so of: one pass, where removing each is a pass of its own.
    template <class Leaves>
    void removeIf(Leaves&& leaves) {
        std::erase_if(items_, [&](Component* component) { return leaves(*component); });
    }
    bool empty() const { return items_.empty(); }
    /// Room for `count`, made as it grows (doubling), so that adding up to that many allocates nothing.
    void makeRoom(std::size_t count) {
        if (items_.capacity() < count) items_.reserve(std::max(count, 2 * items_.capacity()));
    }

    /// Calls `visit` on each, in creation order, up to the one created last before the walk began
    /// (`newest`). One added during the walk is visited when it comes after the current one.
    template <class Visit>
    void walk(std::uint64_t newest, Visit&& visit) {
        std::uint64_t done = 0;
        std::size_t next = 0;
        for (;;) {
            // Unless the list changed under us, the next one is where the last one left off.
            const bool inPlace = next < items_.size() && items_[next]->order() > done &&
                                 (next == 0 || items_[next - 1]->order() <= done);
            if (!inPlace) next = static_cast<std::size_t>(after(done) - items_.begin());
            if (next >= items_.size() || items_[next]->order() > newest) return;
            Component& component = *items_[next++];
            done = component.order();
            visit(component);
        }
    }

private:
    std::vector<Component*>::iterator after(std::uint64_t order) {
        return std::upper_bound(items_.begin(), items_.end(), order,
                                [](std::uint64_t o, const Component* c) { return o < c->order(); });
    }

    std::vector<Component*> items_;
};

}  // namespace engine
