/*
 * Keeps hash sets of objects under their name and tag, and component lists per class, so that a
 * query starts from its matches. The sets are unordered, so walk order is worked out at query time
 * from root places and sibling positions. An object has to be forgotten before its name changes,
 * as its entry is found through the current name; a tag change is reported afterwards, with the
 * old tag. The class cache points into the component lists and is emptied when a new class
 * appears.
 */
#include "engine/LiveIndex.hpp"

#include <algorithm>

#include "engine/Component.hpp"
#include "engine/ComponentType.hpp"
#include "engine/Object.hpp"

namespace engine {

namespace {

// Kept roots come after all of the scene's in the walk, whenever they joined.
constexpr std::uint64_t keptRootPlaces = std::uint64_t{1} << 63;

const Object& rootOf(const Object& object) {
    const Object* at = &object;
    while (at->parent()) at = at->parent();
    return *at;
}

std::size_t indexAmongSiblings(const Object& child) {
    const auto siblings = child.parent()->children();
    const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &child; });
    return static_cast<std::size_t>(found - siblings.begin());
}

}  // namespace

// A miss returns one shared empty set, so the reference outlives the call either way; a hit refers
// to the index's own set, which later changes alter.
const LiveIndex::Objects& LiveIndex::find(const ByText& index, std::string_view text) {
    static const Objects none;
    const auto found = index.find(text);
    return found == index.end() ? none : found->second;
}

void LiveIndex::remove(ByText& index, const std::string& text, Object& object) {
    const auto found = index.find(text);
    if (found == index.end()) return;
    found->second.erase(&object);
    if (found->second.empty()) index.erase(found);
}

void LiveIndex::noteObject(Object& object) {
    byName_[object.name()].insert(&object);
    if (object.tag() != Object::untagged) byTag_[object.tag()].insert(&object);
}

void LiveIndex::forgetObject(Object& object) {
    remove(byName_, object.name(), object);
    if (object.tag() != Object::untagged) remove(byTag_, object.tag(), object);
}

void LiveIndex::retagObject(Object& object, const std::string& before) {
    Objects::node_type entry;
    std::size_t alike = 0;
    if (before != Object::untagged) {
        const auto found = byTag_.find(before);
        if (found != byTag_.end()) {
            alike = found->second.size();
            // Extracting takes the set's node out whole, so it can join another set without an
            // allocation. The handle stays empty if the object was not listed under the old tag,
            // and a plain insert follows instead.
            entry = found->second.extract(&object);
        }
    }
    if (object.tag() == Object::untagged) return;
    const auto [place, isNew] = byTag_.try_emplace(object.tag());
    Objects& now = place->second;
    // Room for all that share the old tag, which may follow this one over.
    if (isNew) now.reserve(alike);
    if (entry) {
        now.insert(std::move(entry));
    } else {
        now.insert(&object);
    }
}

void LiveIndex::keepOnly(const std::vector<std::unique_ptr<Object>>& roots) {
    byName_.clear();
    byTag_.clear();
    rootPlaces_.clear();
    const auto noteTree = [this](const auto& self, Object& object) -> void {
        noteObject(object);
        for (const auto& child : object.children()) self(self, *child);
    };
    for (const auto& root : roots) {
        noteRoot(*root, root->keptAcrossLoads());
        noteTree(noteTree, *root);
    }
}

void LiveIndex::noteRoot(const Object& root, bool kept) {
    // The counter is raised before use, so places start at 1 and visitRootsInWalkOrder can begin
    // after 0. A kept root noted third gets 2^63 + 3 and still follows an ordinary root noted
    // fourth, at place 4.
    rootPlaces_[&root] = ++lastRootPlace_ | (kept ? keptRootPlaces : 0);
}

void LiveIndex::forgetRoot(const Object& root) { rootPlaces_.erase(&root); }

std::uint64_t LiveIndex::rootPlace(const Object& root) const {
    const auto found = rootPlaces_.find(&root);
    return found == rootPlaces_.end() ? ~std::uint64_t{0} : found->second;
}

bool LiveIndex::walksBefore(const Object& a, const Object& b) const {
    const Object& rootA = rootOf(a);
    const Object& rootB = rootOf(b);
    if (&rootA != &rootB) return rootPlace(rootA) < rootPlace(rootB);
    // In one tree: by the child indices from the root down, an ancestor's being a prefix of its
    // descendants'. Rare enough (several alike in one tree) to take a list.
    const auto pathOf = [](const Object& object) {
        std::vector<std::size_t> path;
        for (const Object* at = &object; at->parent(); at = at->parent()) path.push_back(indexAmongSiblings(*at));
        std::reverse(path.begin(), path.end());
        return path;
    };
    // A root's path is empty and sorts first; {0, 2} comes before {0, 2, 1}, which comes before
    // {1}. An object compared with itself gives false, as std::sort requires.
    const std::vector<std::size_t> pathA = pathOf(a), pathB = pathOf(b);
    return std::lexicographical_compare(pathA.begin(), pathA.end(), pathB.begin(), pathB.end());
}

Object* LiveIndex::firstInWalk(const Objects& objects, bool includeInactive) const {
    Object* first = nullptr;
    for (Object* object : objects) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (!first || walksBefore(*object, *first)) first = object;
    }
    return first;
}

void LiveIndex::appendActiveInWalkOrder(const Objects& objects, std::vector<Object*>& out) const {
    const std::size_t start = out.size();
    for (Object* object : objects) {
        if (object->activeInHierarchy()) out.push_back(object);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
              [this](const Object* a, const Object* b) { return walksBefore(*a, *b); });
}

void LiveIndex::noteComponent(Component& component) {
    const auto [entry, isNew] = byClass_.try_emplace(&component.type());
    // The new class may derive from one already looked up, whose cached list would lack it.
    if (isNew) classesOf_.clear();
    entry->second.components.push_back(&component);
    // forgetComponent searches these by halving, so components must be noted in rising creation
    // order.
    entry->second.orders.push_back(component.order());
}

void LiveIndex::forgetComponent(const Component& component) {
    const auto found = byClass_.find(&component.type());
    if (found == byClass_.end()) return;
    OfClass& ofClass = found->second;
    const auto at = std::lower_bound(ofClass.orders.begin(), ofClass.orders.end(), component.order());
    const auto index = static_cast<std::size_t>(at - ofClass.orders.begin());
    if (index == ofClass.orders.size() || ofClass.components[index] != &component) return;
    // The order number stays beside the null, which keeps both arrays aligned and the search
    // working.
    ofClass.components[index] = nullptr;
    // With 4 places, the second loss gives 2 * 2 <= 4 and returns; the third gives 6 and closes
    // the gaps.
    if (++ofClass.empty * 2 <= ofClass.components.size()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ofClass.components.size(); ++i) {
        if (!ofClass.components[i]) continue;
        ofClass.components[kept] = ofClass.components[i];
        ofClass.orders[kept++] = ofClass.orders[i];
    }
    ofClass.components.resize(kept);
    ofClass.orders.resize(kept);
    ofClass.empty = 0;
}

const std::vector<const LiveIndex::OfClass*>& LiveIndex::classesOf(const ComponentType& type) const {
    const auto [entry, isNew] = classesOf_.try_emplace(&type);
    if (isNew) {
        for (const auto& [candidate, ofClass] : byClass_) {
            // Pointers to unordered_map values survive rehashing, and a class keeps its entry
            // after its last component goes, so these stay valid.
            if (candidate->isA(type)) entry->second.push_back(&ofClass);
        }
    }
    return entry->second;
}

}  // namespace engine
