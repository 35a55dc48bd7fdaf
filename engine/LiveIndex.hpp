#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Object.hpp"

namespace engine {

class Component;
struct ComponentType;

/// What the engine's look-ups by name, tag and class find without walking the scene or every
/// component: live objects by name and by tag, live components by their exact class, and the place
/// of each root in the walk of the scene. Each look-up costs what it finds, not what is loaded.
class LiveIndex {
public:
    using Objects = std::unordered_set<Object*>;

    void noteObject(Object& object);
    void forgetObject(Object& object);
    /// `object`'s tag changed from `before`: its entry moves over without new memory once both tags
    /// have been used (a tag left with no object keeps its place: a game has few).
    void retagObject(Object& object, const std::string& before);
    /// Forgets every object and root but the trees of `roots`, kept in their order.
    void keepOnly(const std::vector<std::unique_ptr<Object>>& roots);
    /// Empty when no live object has that name or tag. Objects with the tag they start with, most of
    /// them, are not kept by tag: that tag is not for `tagged`.
    const Objects& named(std::string_view name) const { return find(byName_, name); }
    const Objects& tagged(std::string_view tag) const { return find(byTag_, tag); }

    /// A root joined the scene's roots (`kept`: those kept across loads) at their end.
    void noteRoot(const Object& root, bool kept);
    void forgetRoot(const Object& root);
    /// The one of `objects` a walk of the scene meets first: the scene's roots in order, then the
    /// kept ones, each object before its children, children in order. Only those active in the
    /// hierarchy unless `includeInactive`; null when there is none.
    Object* firstInWalk(const Objects& objects, bool includeInactive) const;
    /// Appends those of `objects` active in the hierarchy to `out`, in the order of that walk.
    void appendActiveInWalkOrder(const Objects& objects, std::vector<Object*>& out) const;
    /// The roots among `objects`, in the order of that walk, until `visit` says stop.
    template <class Visit>
    void visitRootsInWalkOrder(const Objects& objects, Visit&& visit) const;

    void noteComponent(Component& component);
    void forgetComponent(const Component& component);
    /// The live components of `type` and of the classes derived from it, in creation order, until
    /// `visit` says stop. Allocates nothing once its room for classes suffices.
    template <class Visit>
    void visitComponentsOf(const ComponentType& type, Visit&& visit) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using ByText = std::unordered_map<std::string, Objects, NameHash, std::equal_to<>>;
    /// Components of one class in creation order; a forgotten one leaves an empty place until a
    /// good share of them are empty, so forgetting k of them costs O(k).
    struct OfClass {
        std::vector<Component*> components;
        std::vector<std::uint64_t> orders;
        std::size_t empty = 0;
    };
    static const Objects& find(const ByText& index, std::string_view text);
    static void remove(ByText& index, const std::string& text, Object& object);
    std::uint64_t rootPlace(const Object& root) const;
    /// True when a walk of the scene meets `a` before `b`.
    bool walksBefore(const Object& a, const Object& b) const;
    const std::vector<const OfClass*>& classesOf(const ComponentType& type) const;

    ByText byName_;
    ByText byTag_;
    std::unordered_map<const Object*, std::uint64_t> rootPlaces_;
    std::uint64_t lastRootPlace_ = 0;
    std::unordered_map<const ComponentType*, OfClass> byClass_;
    // For each class looked up, the lists of the classes that are it or derive from it.
    mutable std::unordered_map<const ComponentType*, std::vector<const OfClass*>> classesOf_;
    // Where a look-up over several classes is in each list (kept, so that it allocates nothing).
    mutable std::vector<std::size_t> cursors_;
};

template <class Visit>
void LiveIndex::visitRootsInWalkOrder(const Objects& objects, Visit&& visit) const {
    // Most often one; several of a name are taken smallest place first, each pass after the last.
    std::uint64_t after = 0;
    for (;;) {
        const Object* next = nullptr;
        std::uint64_t nextPlace = 0;
        for (Object* object : objects) {
            if (object->parent()) continue;
            const std::uint64_t place = rootPlace(*object);
            if (place > after && (!next || place < nextPlace)) {
                next = object;
                nextPlace = place;
            }
        }
        if (!next || visit(const_cast<Object&>(*next))) return;
        after = nextPlace;
    }
}

template <class Visit>
void LiveIndex::visitComponentsOf(const ComponentType& type, Visit&& visit) const {
    const std::vector<const OfClass*>& lists = classesOf(type);
    if (lists.size() == 1) {
        for (Component* component : lists[0]->components) {
            if (component && visit(*component)) return;
        }
        return;
    }
    // Several classes: their lists merged by creation order.
    cursors_.assign(lists.size(), 0);
    for (;;) {
        std::size_t best = lists.size();
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const OfClass& list = *lists[i];
            std::size_t& at = cursors_[i];
            while (at < list.components.size() && !list.components[at]) ++at;
            if (at < list.components.size() && (best == lists.size() || list.orders[at] < lists[best]->orders[cursors_[best]]))
                best = i;
        }
        if (best == lists.size()) return;
        Component& component = *lists[best]->components[cursors_[best]++];
        if (visit(component)) return;
    }
}

}  // namespace engine
