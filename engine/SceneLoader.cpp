/*
 * Builds engine objects and settings assets from JSON, refusing malformed or implausible data with
 * a LoadError that carries the source's label and the place inside it. A load function reads the
 * text and hands it to the matching parse function, which makes one FileReader for that text. The
 * reader builds the object tree recursively, writing plain values straight into fields but
 * queueing references to objects and components. Once the whole tree stands, resolveReferences
 * must run, and only then checkLoaded, so that components are checked with their references in
 * place. Ownership stays in unique_ptrs throughout, so an exception at any step frees what was
 * built so far.
 */
#include "engine/SceneLoader.hpp"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/Asset.hpp"
#include "engine/AssetFiles.hpp"
#include "engine/DataFile.hpp"
#include "engine/Engine.hpp"
#include "engine/Layers.hpp"
#include "engine/LoadError.hpp"
#include "engine/ObjectCloner.hpp"
#include "engine/Resources.hpp"

namespace engine {

using nlohmann::json;

namespace {

// Passes the size limit to the read itself and turns a reported problem into a LoadError. The
// place is left empty because the fault concerns the file as a whole, not a spot in its JSON.
std::string readAsset(const AssetFiles& assets, std::string_view name) {
    std::string text;
    if (const auto problem = assets.read(name, SceneLoader::maxFileBytes, text)) {
        throw LoadError(assets.describe(name), "", "cannot be read: " + problem->what);
    }
    return text;
}

// Counts the object itself plus its descendants, so a childless object gives 1 and a root with two
// childless children gives 3. readObject charges this number for a template copy.
std::size_t objectsIn(const Object& object) {
    std::size_t count = 1;
    for (const auto& child : object.children()) count += objectsIn(*child);
    return count;
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// Where a figure of scene data must lie: from `low` to `high`, or, `eitherWay`, as much below zero.
struct PlausibleRange {
    // Completes the sentence "... is not a plausible ..." in the error, so it has to read as a
    // noun phrase.
    std::string_view what;
    double low, high;
    // When set, the limits apply to the magnitude: a scale of -2 passes as 2, while 0 is refused
    // for being under 0.001. When not set, a negative figure is compared as it is and falls below
    // `low`.
    bool eitherWay;
};

// The plausible figures of scene data, by what they measure, far around what the game's own data
// holds. A finite figure beyond them (a scale of 1e30) would load and leave its object, or the
// physics around it, at NaN.
constexpr PlausibleRange plausibleRanges[] = {
    /* number */ {"figure", 0, 1e6, true},
    /* position */ {"position or offset in world units", 0, 1e5, true},
    /* scale */ {"scale", 0.001, 1000, true},
    /* angle */ {"angle in degrees", 0, 720, true},
    /* speed */ {"speed in units per second or km/h", 0, 1000, true},
    /* mass */ {"mass in kilograms", 0.01, 1e5, false},
    /* size */ {"size or distance in world units", 0, 1e4, false},
    // A pool of a billion would be made before the first frame, until memory ran out.
    /* copies */ {"number of copies in a pool", 0, 1e4, false},
};
// The table is indexed by the enumerator's value, so its rows must stand in the order of Quantity.
// This checks the number of rows up to `copies`, not their order: two swapped rows would still
// compile and apply the wrong limits.
static_assert(std::size(plausibleRanges) == static_cast<std::size_t>(Quantity::copies) + 1);
// A rotation given as a quaternion is one of unit length, as written to within rounding.
constexpr double quaternionLengthTolerance = 0.01;

// %g keeps at most six significant digits and drops trailing zeros, which makes limits short to
// read (1000, 0.001, 1e+30) and fits the buffer easily.
std::string describeFigure(double figure) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", figure);
    return text;
}

/// Empty when `figure` is plausible for `quantity`, else why not.
std::string implausibility(double figure, Quantity quantity) {
    const PlausibleRange& range = plausibleRanges[static_cast<std::size_t>(quantity)];
    const double magnitude = range.eitherWay ? std::abs(figure) : figure;
    // Both ends are included, so a scale of exactly 1000 passes.
    if (magnitude >= range.low && magnitude <= range.high) return {};
    // For a scale of 1e30 this gives "1e+30 is not a plausible scale (0.001 to 1000 either way)".
    return describeFigure(figure) + " is not a plausible " + std::string(range.what) + " (" + describeFigure(range.low) +
           " to " + describeFigure(range.high) + (range.eitherWay ? " either way)" : ")");
}

}  // namespace

/// One file being read: where errors point, and the references left to resolve once every object exists.
class SceneLoader::FileReader {
public:
    FileReader(Engine& engine, std::string label) : engine_(engine), label_(std::move(label)) {}

    // Rethrows a parse failure as LoadError, so that callers meet the same error type for broken
    // JSON as for wrong content, with the file's label added.
    json parse(std::string_view text) {
        try {
            return parseJson(text, SceneLoader::maxNesting);
        } catch (const std::runtime_error& e) {
            throw LoadError(label_, "", std::string("not valid JSON: ") + e.what());
        }
    }

    // Being noreturn, it lets the code after a failed check rely on that check, and lets readEnum
    // end without a return value.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw LoadError(label_, where, what);
    }

    // Adds to a running total for the whole file, nested children included. Exactly maxObjects is
    // still accepted; one more is refused. Callers count before they create, so the limit is hit
    // before the memory is spent.
    void countObjects(std::size_t more, const std::string& where) {
        objects_ += more;
        if (objects_ > SceneLoader::maxObjects)
            fail(where, "more than " + std::to_string(SceneLoader::maxObjects) + " objects, templates' included");
    }

    // Called before a list is resized or its entries are built, so an oversized list costs no more
    // than its parsed JSON.
    void checkCount(const json& list, const std::string& where) const {
        if (list.size() > SceneLoader::maxListEntries)
            fail(where, "a list of " + std::to_string(list.size()) + " entries; at most " +
                            std::to_string(SceneLoader::maxListEntries) + " are read");
    }

    // Starts from a copy of a template or from a blank object, then lays the node's other keys
    // over it. Children come back here through readObjectKey, each with a longer `where`, so an
    // error names the exact nested entry.
    std::unique_ptr<Object> readObject(const json& node, const std::string& where) {
        if (!node.is_object()) fail(where, "an object must be a JSON object");
        std::unique_ptr<Object> object;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) fail(where + "/template", "expected a template id");
            const Object& original = templateNamed(it->get<std::string>(), where + "/template");
            // The whole size of the template is charged before it is copied: 1,000 instances of a
            // 300-object template come to 300,000 and are refused at the instance that passes
            // 250,000, before that copy is made.
            countObjects(objectsIn(original), where);
            object = cloneTree(original, engine_);
        } else {
            countObjects(1, where);
            object = std::make_unique<Object>(engine_, "");
        }
        // The JSON library keeps an object's keys sorted, not in file order, so "children" is
        // handled before "components" and "name". The handling of one key must therefore not rely
        // on another having been applied.
        for (const auto& [key, value] : node.items()) readObjectKey(*object, key, value, where + "/" + key);
        // Can be checked only after the keys are applied, because a blank object starts with an
        // empty name. Writing "name": "" is refused here as well.
        if (object->name().empty()) fail(where, "an object needs a name");
        return object;
    }

    // Finds each key by letting the component describe its fields to a FieldFinder, which hands
    // back a typed reference to the matching one. Fields the node doesn't mention are not touched,
    // so a template instance needs to list only what differs.
    void readFields(Component& component, const json& node, const std::string& where) {
        for (const auto& [key, value] : node.items()) {
            // Already used by readComponent to choose the class. As "type" and "enabled" are taken
            // before the lookup, a described field with either name could not be set from a file.
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) fail(where + "/enabled", "expected true or false");
                component.setEnabled(value.get<bool>());
                continue;
            }
            FieldFinder finder(key);
            component.describeFields(finder);
            if (!finder.found) fail(where + "/" + key, std::string(component.type().name) + " has no field " + inQuotes(key));
            readValue(*finder.found, value, where + "/" + key);
        }
    }

    // The same lookup as readFields for data known only by address: `visit` must cast `data` back
    // to the type it really has. Serves nested structs as well as settings assets, and gives no
    // key a special meaning.
    void readStruct(void (*visit)(void*, FieldVisitor&), void* data, const json& node, const std::string& where) {
        if (!node.is_object()) fail(where, "expected a JSON object of fields");
        for (const auto& [key, value] : node.items()) {
            FieldFinder finder(key);
            visit(data, finder);
            if (!finder.found) fail(where + "/" + key, "no field " + inQuotes(key));
            readValue(*finder.found, value, where + "/" + key);
        }
    }

    // `ref.kind` alone decides which type `ref.data` is cast to, so a field must be described with
    // the kind of its real type. Structs and lists come back here for their members, so they can
    // nest.
    void readValue(const FieldRef& ref, const json& value, const std::string& where) {
        switch (ref.kind) {
            case FieldKind::Bool:
                if (!value.is_boolean()) fail(where, "expected true or false");
                *static_cast<bool*>(ref.data) = value.get<bool>();
                break;
            case FieldKind::Int: *static_cast<int*>(ref.data) = readInt(value, where, ref.quantity); break;
            case FieldKind::Float: *static_cast<float*>(ref.data) = readFloat(value, where, ref.quantity); break;
            case FieldKind::Text:
                if (!value.is_string()) fail(where, "expected a text");
                *static_cast<std::string*>(ref.data) = value.get<std::string>();
                break;
            case FieldKind::Vector: *static_cast<Vec3*>(ref.data) = readVector(value, where, ref.quantity); break;
            case FieldKind::Rotation: *static_cast<Quat*>(ref.data) = readRotation(value, where); break;
            case FieldKind::Colour: *static_cast<Color*>(ref.data) = readColour(value, where); break;
            case FieldKind::Enum: ref.setEnum(ref.data, readEnum(ref, value, where)); break;
            case FieldKind::Object:
            case FieldKind::Component:
                // null writes nothing: the field keeps the value it already has.
                if (value.is_null()) break;
                if (!value.is_string() && !(value.is_object() && value.contains("template")))
                    fail(where, "expected an object path, {\"template\": id} or null");
                // Queued because the path may name an object that comes later in the file. The
                // entry keeps the field's address, so the field must stay where it is until
                // resolveReferences has run.
                pending_.push_back({ref, value, where});
                break;
            case FieldKind::Struct: {
                readStruct(ref.visitStruct, ref.data, value, where);
                break;
            }
            case FieldKind::List: {
                if (!value.is_array()) fail(where, "expected a list");
                checkCount(value, where);
                // Sized once, before the elements are read: element references, including those
                // queued in `pending_`, point into the list and would dangle if it were resized
                // again afterwards.
                ref.list->resize(ref.data, value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    FieldRef element = ref.list->element(ref.data, i);
                    // An element without a more specific quantity takes the list's own. A list of
                    // ints marked `copies` thus refuses an entry of 20000, which as a plain
                    // `number` would pass unchecked.
                    if (element.quantity == Quantity::number) element.quantity = ref.quantity;
                    readValue(element, value[i], where + "/" + std::to_string(i));
                }
                break;
            }
        }
    }

    /// Points the references at objects of `roots` (paths start with a root's name) or at templates.
    void resolveReferences(const std::vector<Object*>& roots) {
        for (const PendingReference& pending : pending_) {
            Object* target = nullptr;
            if (pending.value.is_string()) {
                const std::string path = pending.value.get<std::string>();
                target = findFromRoots(roots, path);
                if (!target) fail(pending.where, "no object at " + inQuotes(path));
            } else {
                // readValue queued this only if it was a text or an object with a "template" key,
                // so the key is present here. Its type was not checked then, hence the test that
                // follows.
                const json& id = pending.value["template"];
                if (!id.is_string()) fail(pending.where + "/template", "expected a template id");
                // The reference is to the template object itself, not to a copy, unlike a
                // "template" key on a scene object.
                target = &templateNamed(id.get<std::string>(), pending.where + "/template");
            }
            if (pending.ref.kind == FieldKind::Object) {
                pending.ref.setObject(pending.ref.data, target);
                continue;
            }
            // A component field is written like an object field, by the path of the owning object.
            // The field's declared type picks the component, and an object lacking it is an error
            // rather than an empty reference.
            Component* component = target->getComponent(*pending.ref.componentType);
            if (!component)
                fail(pending.where, inQuotes(target->name()) + " has no " + std::string(pending.ref.componentType->name));
            pending.ref.setComponent(pending.ref.data, component);
        }
        pending_.clear();
    }

    // Walks the finished tree, an object's own components before its children, and stops at the
    // first complaint. It goes over the built objects instead of the JSON, so components and
    // children that came from a template are checked too.
    void checkLoaded(Object& object, const std::string& where) {
        for (const auto& component : object.components()) {
            const std::string problem = component->checkLoaded();
            if (!problem.empty()) fail(where, std::string(component->type().name) + ": " + problem);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            checkLoaded(object.child(i), where + "/children/" + std::to_string(i));
    }

private:
    // Holds what resolveReferences needs after reading has moved on. The JSON value is a copy, and
    // `where` is kept so that a failed lookup still points at the entry that asked for it.
    struct PendingReference {
        FieldRef ref;
        json value;
        std::string where;
    };

    void readObjectKey(Object& object, const std::string& key, const json& value, const std::string& where) {
        // readObject has already made the copy from this key; without this line it would end up as
        // an unknown key.
        if (key == "template") return;
        if (key == "name") {
            if (!value.is_string()) fail(where, "expected a text");
            object.setName(value.get<std::string>());
        } else if (key == "tag") {
            if (!value.is_string()) fail(where, "expected a text");
            object.setTag(value.get<std::string>());
        } else if (key == "layer") {
            object.setLayer(readLayer(value, where));
        } else if (key == "active") {
            if (!value.is_boolean()) fail(where, "expected true or false");
            object.setActiveSelfSilently(value.get<bool>());
        } else if (key == "position") {
            object.transform().setLocalPosition(readVector(value, where, Quantity::position));
        } else if (key == "rotation") {
            object.transform().setLocalRotation(readRotation(value, where));
        } else if (key == "scale") {
            object.transform().setLocalScale(readVector(value, where, Quantity::scale));
        } else if (key == "keepAcrossLoads") {
            if (!value.is_boolean()) fail(where, "expected true or false");
            object.setKeptAcrossLoads(value.get<bool>());
        } else if (key == "components") {
            if (!value.is_array()) fail(where, "expected a list of components");
            checkCount(value, where);
            // One instance serves the whole list, since the entries of a class are matched by
            // counting them from the first.
            ComponentsByClass components(object);
            for (std::size_t i = 0; i < value.size(); ++i) readComponent(components, value[i], where + "/" + std::to_string(i));
        } else if (key == "children") {
            if (!value.is_array()) fail(where, "expected a list of objects");
            checkCount(value, where);
            // Entries here add children; none is matched with a child that a template brought,
            // unlike entries under "components".
            for (std::size_t i = 0; i < value.size(); ++i) object.addChild(readObject(value[i], where + "/" + std::to_string(i)));
        } else {
            // Refusing unknown keys turns a misspelt one, such as "postion", into an error instead
            // of a value silently left at its default.
            fail(where, "unknown key " + inQuotes(key));
        }
    }

    /// An object's components by their exact class as a list of entries is read, and how many
    /// entries of each class name were read so far.
    class ComponentsByClass {
    public:
        // Takes in the components the object has before the list is read, which on a template
        // instance are the ones to override. Within a class they keep the object's order, which
        // gives "n-th" its meaning.
        explicit ComponentsByClass(Object& object) : object_(object) {
            for (const auto& component : object.components()) byClass_[&component->type()].push_back(component.get());
        }
        /// Counts an entry naming the class `name`: how many named it before.
        int entryOf(const std::string& name) { return entries_[name]++; }
        /// The object's `occurrence`-th component of exactly that class, or null.
        Component* find(const ComponentType& type, int occurrence) const {
            const auto found = byClass_.find(&type);
            // Compares the exact class, so a component of a derived class is not matched by an
            // entry naming its base.
            if (found == byClass_.end() || occurrence >= static_cast<int>(found->second.size())) return nullptr;
            return found->second[static_cast<std::size_t>(occurrence)];
        }
        Component& add(const ComponentType& type) {
            Component& added = object_.addComponent(type);
            byClass_[&type].push_back(&added);
            return added;
        }

    private:
        Object& object_;
        std::unordered_map<const ComponentType*, std::vector<Component*>> byClass_;
        // A name not met before starts at 0 and entryOf returns the count before raising it, so
        // the first entry of a class gets 0, the index of its first component.
        std::unordered_map<std::string, int> entries_;
    };

    void readComponent(ComponentsByClass& components, const json& node, const std::string& where) {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
            fail(where, "a component needs a \"type\"");
        const std::string typeName = node["type"].get<std::string>();
        const ComponentType* type = engine_.componentTypes().find(typeName);
        if (!type) fail(where + "/type", "unknown component type " + inQuotes(typeName));
        // Tested before any matching, so a class without a factory is refused even where the entry
        // would only override a component the template already has.
        if (!type->factory) fail(where + "/type", inQuotes(typeName) + " cannot be created on its own");
        // On a template instance, the n-th entry of a class overrides the fields of the template's n-th
        // component of that class; entries beyond those the template has add components.
        Component* component = components.find(*type, components.entryOf(typeName));
        // If the template has one component of a class and the list names that class twice, the
        // first entry gets occurrence 0 and overrides it; the second gets 1, finds nothing and
        // adds a new component.
        if (!component) component = &components.add(*type);
        readFields(*component, node, where);
    }

    // Rewraps a template's failure so the error points at the place in this file that asked for
    // it, with the template's own message kept inside. The object returned still belongs to the
    // engine's resources: callers copy it or refer to it, but must not change it.
    Object& templateNamed(const std::string& id, const std::string& where) {
        try {
            return engine_.resources().getTemplate(id);
        } catch (const LoadError& e) {
            fail(where, "template " + inQuotes(id) + " cannot be used: " + e.what());
        }
    }

    /// Of any size when it counts or names something (`number`), else within its quantity's range.
    int readInt(const json& value, const std::string& where, Quantity quantity = Quantity::number) const {
        // A number written with a decimal point is not an integer to the JSON library, so 3.0 is
        // refused as well as 3.5.
        if (!value.is_number_integer()) fail(where, "expected an integer");
        const auto wide = value.get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            fail(where, "integer out of 32-bit range");
        if (quantity != Quantity::number) checkPlausible(static_cast<double>(wide), quantity, where);
        return static_cast<int>(wide);
    }

    void checkPlausible(double figure, Quantity quantity, const std::string& where) const {
        if (const std::string why = implausibility(figure, quantity); !why.empty()) fail(where, why);
    }

    // Takes a layer by name or by number. An unknown name shows as a negative result; a number has
    // to be below Layers::count.
    int readLayer(const json& value, const std::string& where) const {
        if (value.is_string()) {
            const int layer = Layers::byName(value.get<std::string>());
            if (layer < 0) fail(where, "unknown layer " + inQuotes(value.get<std::string>()));
            return layer;
        }
        const int layer = readInt(value, where);
        if (layer < 0 || layer >= Layers::count) fail(where, "layer out of range 0 to 31");
        return layer;
    }

    std::vector<float> readNumbers(const json& value, std::size_t low, std::size_t high, const std::string& where,
                                   Quantity quantity = Quantity::number) const {
        // Guarantees at least `low` entries, which is why callers may index that many without
        // checking again.
        if (!value.is_array() || value.size() < low || value.size() > high)
            fail(where, "expected a list of " + std::to_string(low) + (low == high ? "" : " to " + std::to_string(high)) + " numbers");
        std::vector<float> numbers;
        for (std::size_t i = 0; i < value.size(); ++i)
            numbers.push_back(readFloat(value[i], where + "/" + std::to_string(i), quantity));
        return numbers;
    }

    /// A finite number a 32-bit float holds (1e39 would be infinity, and a car placed there NaN),
    /// within the plausible range of what it measures.
    float readFloat(const json& value, const std::string& where, Quantity quantity = Quantity::number) const {
        if (!value.is_number()) fail(where, "expected a number");
        // Read as a double so that a figure too large for a float is still visible as such before
        // the cast.
        const double number = value.get<double>();
        if (!(std::abs(number) <= std::numeric_limits<float>::max()))
            fail(where, value.dump() + " is out of the range of a 32-bit float");
        // Unlike readInt, this checks a plain `number` too: 2000000 is accepted for an int field
        // but refused for a float one, whose limit is 1e6.
        checkPlausible(number, quantity, where);
        return static_cast<float>(number);
    }

    Vec3 readVector(const json& value, const std::string& where, Quantity quantity) const {
        const auto n = readNumbers(value, 3, 3, where, quantity);
        return {n[0], n[1], n[2]};
    }

    /// Three Euler angles in degrees, or a quaternion x y z w of unit length.
    Quat readRotation(const json& value, const std::string& where) const {
        // The number of entries decides the meaning: three are angles, limited to 720 degrees
        // either way, and four are a quaternion, checked by its length below.
        const bool euler = value.is_array() && value.size() == 3;
        const auto n = readNumbers(value, 3, 4, where, euler ? Quantity::angle : Quantity::number);
        if (euler) return Quat::fromEuler({n[0], n[1], n[2]});
        double squares = 0;
        for (const float component : n) squares += double{component} * component;
        const double length = std::sqrt(squares);
        // Lengths from about 0.99 to 1.01 pass. 0.7071 0 0 0.7071 has a length of about 0.99999
        // and is accepted; 1 1 0 0, at 1.414, and four zeros are refused.
        if (std::abs(length - 1) > quaternionLengthTolerance)
            fail(where, "a quaternion of length " + describeFigure(length) + " is no rotation (its length must be 1)");
        // Removes the rounding left by the written digits. The check above keeps the length near
        // 1, so this never divides by zero.
        return Quat{n[0], n[1], n[2], n[3]}.normalized();
    }

    // The fourth number may be left out and is then 1. Components are held to the plain figure
    // limit only, not to 0 to 1, so 2.5 is accepted.
    Color readColour(const json& value, const std::string& where) const {
        const auto n = readNumbers(value, 3, 4, where);
        return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    }

    // The position of the name in `enumNames` is the value passed to setEnum, so the order of
    // those names matters. The match is exact, upper and lower case included.
    int readEnum(const FieldRef& ref, const json& value, const std::string& where) const {
        if (!value.is_string()) fail(where, "expected one of the names of the enumeration");
        const std::string name = value.get<std::string>();
        for (std::size_t i = 0; i < ref.enumNames.size(); ++i) {
            if (ref.enumNames[i] == name) return static_cast<int>(i);
        }
        fail(where, "no such value " + inQuotes(name));
    }

    Engine& engine_;
    std::string label_;
    std::vector<PendingReference> pending_;
    // Starts at 0 with each reader, so the limit applies to one parsed text, with the template
    // copies made in it.
    std::size_t objects_ = 0;
};

namespace {

// The pointers own nothing and are valid only while `roots` keeps its objects.
std::vector<Object*> rawPointers(const std::vector<std::unique_ptr<Object>>& roots) {
    std::vector<Object*> result;
    result.reserve(roots.size());
    for (const auto& root : roots) result.push_back(root.get());
    return result;
}

}  // namespace

std::vector<std::unique_ptr<Object>> SceneLoader::parseScene(std::string_view text, std::string_view label) {
    FileReader reader(engine_, std::string(label));
    const json document = reader.parse(text);
    // Must come before the lookups below: on a const JSON object, indexing a missing key is
    // undefined behaviour instead of creating an entry.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        reader.fail("", "a scene is a JSON object with a list \"objects\"");
    std::vector<std::unique_ptr<Object>> roots;
    const json& objects = document["objects"];
    reader.checkCount(objects, "/objects");
    for (std::size_t i = 0; i < objects.size(); ++i) roots.push_back(reader.readObject(objects[i], "/objects/" + std::to_string(i)));
    // Waits until the last root is read, so an object may refer to one under a later root.
    reader.resolveReferences(rawPointers(roots));
    for (std::size_t i = 0; i < roots.size(); ++i) reader.checkLoaded(*roots[i], "/objects/" + std::to_string(i));
    return roots;
}

// Here the document itself is the object, without an "objects" list. Only its own root is offered
// for paths, so a template can refer to objects within itself or to other templates, not to
// objects of a scene.
std::unique_ptr<Object> SceneLoader::parseTemplate(std::string_view text, std::string_view label) {
    FileReader reader(engine_, std::string(label));
    const json document = reader.parse(text);
    std::unique_ptr<Object> root = reader.readObject(document, "");
    reader.resolveReferences({root.get()});
    reader.checkLoaded(*root, "");
    return root;
}

std::unique_ptr<Asset> SceneLoader::parseAsset(std::string_view text, std::string_view label) {
    FileReader reader(engine_, std::string(label));
    const json document = reader.parse(text);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string())
        reader.fail("", "a settings asset is a JSON object with a \"type\"");
    const std::string typeName = document["type"].get<std::string>();
    const AssetTypes::Factory factory = engine_.assetTypes().find(typeName);
    if (!factory) reader.fail("/type", "unknown settings asset type " + inQuotes(typeName));
    std::unique_ptr<Asset> asset = factory();
    // Without "fields" an empty object is used, so the asset keeps the values its factory gave it.
    const json fields = document.value("fields", json::object());
    // The address goes in as an Asset* and is cast back to exactly that type; the virtual-style
    // description call then reaches the fields through it.
    reader.readStruct([](void* p, FieldVisitor& v) { static_cast<Asset*>(p)->describeFields(v); }, asset.get(),
                      fields, "/fields");
    // There are no roots for a path to start from; references to templates are still resolved.
    reader.resolveReferences({});
    return asset;
}

std::vector<std::unique_ptr<Object>> SceneLoader::loadScene(std::string_view asset) {
    const AssetFiles& assets = engine_.assetFiles();
    // The text is a temporary that lives until parseScene returns, long enough for the view passed
    // to it. The results keep no view into it, since values are copied out of the parsed JSON.
    return parseScene(readAsset(assets, asset), assets.describe(asset));
}

std::unique_ptr<Object> SceneLoader::loadTemplate(std::string_view asset) {
    const AssetFiles& assets = engine_.assetFiles();
    return parseTemplate(readAsset(assets, asset), assets.describe(asset));
}

std::unique_ptr<Asset> SceneLoader::loadAsset(std::string_view asset) {
    const AssetFiles& assets = engine_.assetFiles();
    return parseAsset(readAsset(assets, asset), assets.describe(asset));
}

}  // namespace engine
