/*
 * Clones an object tree in two passes. The first builds every object and component of the copy and
 * records which original each one stands for; the second walks the recorded component pairs and
 * copies their described fields, redirecting references through those records. The field pass has
 * to wait because a field may refer to a part that sits later in the tree.
 */
#include "engine/ObjectCloner.hpp"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.hpp"

namespace engine {

namespace {

struct FieldList : FieldVisitor {
    std::vector<FieldRef> refs;
    void field(std::string_view, const FieldRef& ref) override { refs.push_back(ref); }
};

// The refs lead to the component's own fields, so writing through them changes that component.
FieldList fieldsOf(Component& component) {
    FieldList list;
    component.describeFields(list);
    return list;
}

}  // namespace

/// Copies the structure first, then the fields, once every part has its copy to point references at.
class ObjectCloner {
public:
    std::unique_ptr<Object> copyStructure(const Object& original, Engine& engine) {
        auto copy = std::make_unique<Object>(engine, original.name());
        objects_[&original] = copy.get();
        copy->setTag(original.tag());
        copy->setLayer(original.layer());
        // Sets the flag alone, without recomputing activation down the tree.
        copy->setActiveSelfSilently(original.activeSelf());
        copy->transform().setLocalPosition(original.transform().localPosition());
        copy->transform().setLocalRotation(original.transform().localRotation());
        copy->transform().setLocalScale(original.transform().localScale());
        for (const auto& component : original.components()) {
            std::unique_ptr<Component> made = component->type().factory();
            made->setEnabled(component->enabled());
            // The raw pointer is noted before the move below, which leaves `made` null; the
            // component itself keeps its address.
            components_.emplace_back(component.get(), made.get());
            componentCopies_.emplace(component.get(), made.get());
            copy->adoptComponent(std::move(made));
        }
        for (const auto& child : original.children()) copy->addChild(copyStructure(*child, engine));
        return copy;
    }

    void copyFields() {
        for (auto& [source, target] : components_) {
            FieldList from = fieldsOf(*source);
            FieldList to = fieldsOf(*target);
            // Fields are paired by position, not by name, so both components must describe theirs
            // in the same order.
            for (std::size_t i = 0; i < from.refs.size() && i < to.refs.size(); ++i) copy(from.refs[i], to.refs[i]);
        }
    }

private:
    // A reference to an object outside the cloned tree is not in the map and stays as it is, as
    // does null. If a button refers to its own child and to a camera elsewhere, its clone refers
    // to the copied child and the same camera.
    Object* remap(Object* object) const {
        const auto it = objects_.find(object);
        return it == objects_.end() ? object : it->second;
    }

    Component* remap(Component* component) const {
        const auto it = componentCopies_.find(component);
        return it == componentCopies_.end() ? component : it->second;
    }

    // Only `from.kind` is looked at, and the casts are unchecked: both refs must be of the same
    // kind.
    void copy(const FieldRef& from, const FieldRef& to) const {
        switch (from.kind) {
            case FieldKind::Bool: *static_cast<bool*>(to.data) = *static_cast<bool*>(from.data); break;
            case FieldKind::Int: *static_cast<int*>(to.data) = *static_cast<int*>(from.data); break;
            case FieldKind::Float: *static_cast<float*>(to.data) = *static_cast<float*>(from.data); break;
            case FieldKind::Text:
                *static_cast<std::string*>(to.data) = *static_cast<std::string*>(from.data);
                break;
            case FieldKind::Vector: *static_cast<Vec3*>(to.data) = *static_cast<Vec3*>(from.data); break;
            case FieldKind::Rotation: *static_cast<Quat*>(to.data) = *static_cast<Quat*>(from.data); break;
            case FieldKind::Colour: *static_cast<Color*>(to.data) = *static_cast<Color*>(from.data); break;
            case FieldKind::Enum: to.setEnum(to.data, from.getEnum(from.data)); break;
            case FieldKind::Object:
                to.setObject(to.data, remap(from.getObject(from.data)));
                break;
            case FieldKind::Component: to.setComponent(to.data, remap(from.getComponent(from.data))); break;
            // Members go through `copy` again, so references nested in a struct are remapped too.
            case FieldKind::Struct: {
                FieldList a, b;
                from.visitStruct(from.data, a);
                to.visitStruct(to.data, b);
                for (std::size_t i = 0; i < a.refs.size(); ++i) copy(a.refs[i], b.refs[i]);
                break;
            }
            case FieldKind::List: {
                const std::size_t size = from.list->size(from.data);
                // Resizing comes first so that each element exists before it is written: a source
                // of 3 over a default of 5 leaves 3.
                to.list->resize(to.data, size);
                for (std::size_t i = 0; i < size; ++i) {
                    copy(from.list->element(from.data, i), to.list->element(to.data, i));
                }
                break;
            }
        }
    }

    std::unordered_map<const Object*, Object*> objects_;
    // Original and copy, in the order the structure was walked, which the hash map would not keep.
    std::vector<std::pair<Component*, Component*>> components_;
    // The same pairs for look-up: a clone's references are remapped in time linear in its size.
    std::unordered_map<const Component*, Component*> componentCopies_;
};

std::unique_ptr<Object> cloneTree(const Object& original, Engine& engine) {
    ObjectCloner cloner;
    std::unique_ptr<Object> copy = cloner.copyStructure(original, engine);
    cloner.copyFields();
    return copy;
}

}  // namespace engine
