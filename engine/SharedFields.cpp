/*
 * Keeps a registry of shared fields by name and can put them back to the values they started with.
 * add reads a field through its FieldRef and stores that value in the entry; resetToStartValues
 * later hands the stored values to write. read and write switch on the same kinds, so the type one
 * stores must be the type the other takes out.
 */
#include "engine/SharedFields.hpp"

#include <stdexcept>

namespace engine {

SharedFields::StartValue SharedFields::read(const FieldRef& ref) {
    switch (ref.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(ref.data);
        case FieldKind::Int: return *static_cast<int*>(ref.data);
        case FieldKind::Float: return *static_cast<float*>(ref.data);
        case FieldKind::Text: return *static_cast<std::string*>(ref.data);
        case FieldKind::Vector: return *static_cast<Vec3*>(ref.data);
        case FieldKind::Rotation: return *static_cast<Quat*>(ref.data);
        case FieldKind::Colour: return *static_cast<Color*>(ref.data);
        case FieldKind::Enum: return ref.getEnum(ref.data);
        default: return std::monostate{};  // references start null, lists empty
    }
}

// std::get throws std::bad_variant_access when the stored type does not fit the kind, so a new
// kind that keeps a value needs matching cases in read and here. Objects, components and lists
// ignore `value` and are cleared; a Struct is left as it is.
void SharedFields::write(const FieldRef& ref, const StartValue& value) {
    switch (ref.kind) {
        case FieldKind::Bool: *static_cast<bool*>(ref.data) = std::get<bool>(value); break;
        case FieldKind::Int: *static_cast<int*>(ref.data) = std::get<int>(value); break;
        case FieldKind::Float: *static_cast<float*>(ref.data) = std::get<float>(value); break;
        case FieldKind::Text: *static_cast<std::string*>(ref.data) = std::get<std::string>(value); break;
        case FieldKind::Vector: *static_cast<Vec3*>(ref.data) = std::get<Vec3>(value); break;
        case FieldKind::Rotation: *static_cast<Quat*>(ref.data) = std::get<Quat>(value); break;
        case FieldKind::Colour: *static_cast<Color*>(ref.data) = std::get<Color>(value); break;
        case FieldKind::Enum: ref.setEnum(ref.data, std::get<int>(value)); break;
        case FieldKind::Object: ref.setObject(ref.data, nullptr); break;
        case FieldKind::Component: ref.setComponent(ref.data, nullptr); break;
        case FieldKind::List: ref.list->resize(ref.data, 0); break;
        case FieldKind::Struct: break;
    }
}

void SharedFields::add(std::string name, const FieldRef& member) {
    if (entries_.contains(name)) throw std::logic_error("shared field registered twice: " + name);
    // The fields live for the whole process, registries may come and go (one per engine): the start
    // value is the one seen at the first registration in this process.
    static std::map<const void*, StartValue> processStartValues;
    // Keyed by the field's address, and try_emplace keeps an entry that is already there: if an
    // int was 3 at first and is 7 when a second registry adds it, both registries reset it to 3.
    const auto [it, first] = processStartValues.try_emplace(member.data, read(member));
    entries_.emplace(std::move(name), Entry{member, it->second});
}

const FieldRef* SharedFields::find(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.ref;
}

void SharedFields::resetToStartValues() {
    for (auto& [name, entry] : entries_) write(entry.ref, entry.start);
}

// The views point into the map's keys, so they must not outlive this registry. They come sorted,
// whatever the order of registration, and stateHash relies on that for a repeatable result.
std::vector<std::string_view> SharedFields::names() const {
    std::vector<std::string_view> result;
    for (const auto& [name, entry] : entries_) result.push_back(name);
    return result;
}

}  // namespace engine
