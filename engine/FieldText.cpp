/*
 * Turns field values into text and back, choosing by each FieldRef's kind how its untyped data
 * pointer is read or written. formatField calls itself for struct members and list elements, so
 * nested values come out as one line of text. parseField handles one value at a time and answers
 * with an error text; it writes to the field only once the whole text has proved good, so a
 * refused text leaves the old value in place. References go through the engine, which finds
 * objects by path when reading and knows template ids when writing.
 */
#include "engine/FieldText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <type_traits>

#include "engine/Engine.hpp"
#include "engine/NumberText.hpp"
#include "engine/Resources.hpp"

namespace engine {

namespace {

/// Leaves `value` as it was unless the whole text is a number, and for a float a finite one: an
/// "inf" or "nan" written into a field would end as NaN in every position computed from it.
template <class Number>
bool parseNumber(std::string_view text, Number& value) {
    const std::optional<Number> parsed = parseWholeNumber<Number>(text);
    if (!parsed) return false;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(*parsed)) return false;
    }
    value = *parsed;
    return true;
}

// A template's id is tried before the path, so an object with an id prints as "template:" plus
// that id and any other prints its path. The const_cast is there because Engine hands out its
// resources only through a non-const method.
std::string formatObject(const Object* object, const Engine& engine) {
    if (!object) return "null";
    const std::string_view id = const_cast<Engine&>(engine).resources().templateId(*object);
    if (!id.empty()) return "template:" + std::string(id);
    return object->path();
}

/// An angle read from a quaternion, with the fewest decimals that stay within what a float
/// quaternion holds: a rotation written as "0 45 0" prints so, not as "0 44.999996 0".
std::string formatAngle(float degrees) {
    constexpr double quaternionPrecision = 5e-5;  // degrees
    char buffer[64];
    // Tries zero to five decimals and keeps the first text that reads back close enough. 44.999996
    // gives "45", off by 0.000004, and stops at once; 12.34 fails as "12" and "12.3" and stops at
    // "12.34".
    for (int decimals = 0; decimals < 6; ++decimals) {
        const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(degrees));
        if (std::abs(std::strtod(buffer, nullptr) - degrees) > quaternionPrecision) continue;
        const std::string text(buffer, static_cast<std::size_t>(length));
        // Rounding can produce two other spellings of zero: 359.99999 becomes "360" and -0.00001
        // becomes "-0". Both print as "0", so that equal rotations read alike.
        return text == "360" || text == "-0" ? "0" : text;
    }
    return formatFloat(degrees);
}

// The words are views into `text`, so they must not outlive it. Only the space separates; a tab
// stays part of its word.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Trailing spaces leave `i` at `start`, and this test keeps them from adding an empty
        // word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Reads between `minimum` and N numbers; places without a word keep what the caller put there. A
// bad word can leave earlier places already overwritten ("1 2 x" fills two), which is why callers
// pass a local array and copy it to the field only on success.
template <std::size_t N>
bool parseFloats(std::string_view text, float (&out)[N], std::size_t minimum = N) {
    const auto words = splitWords(text);
    if (words.size() < minimum || words.size() > N) return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!parseNumber(words[i], out[i])) return false;
    }
    return true;
}

}  // namespace

std::string escapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The backslash has to be doubled too, or a text holding a real backslash followed by "n"
        // would come back as a line break.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the last character `next` is a null character, which matches neither escape, so a
        // lone trailing backslash is kept.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == '\\' || next == 'n')) {
            out += next == 'n' ? '\n' : '\\';
            // Skips the second character of the pair so that it can't begin another escape: two
            // backslashes and an "n" become one backslash and an "n", not a backslash and a line
            // break.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string formatFloat(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string is built from the two ends of what was
    // written.
    return std::string(buffer, end);
}

std::string formatField(const FieldRef& ref, const Engine& engine) {
    switch (ref.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(ref.data) ? "true" : "false";
        case FieldKind::Int: return std::to_string(*static_cast<int*>(ref.data));
        case FieldKind::Float: return formatFloat(*static_cast<float*>(ref.data));
        case FieldKind::Text: return escapeText(*static_cast<std::string*>(ref.data));
        case FieldKind::Vector: {
            const Vec3 v = *static_cast<Vec3*>(ref.data);
            return formatFloat(v.x) + " " + formatFloat(v.y) + " " + formatFloat(v.z);
        }
        case FieldKind::Rotation: {
            const Vec3 e = static_cast<Quat*>(ref.data)->toEuler();
            return formatAngle(e.x) + " " + formatAngle(e.y) + " " + formatAngle(e.z);
        }
        case FieldKind::Colour: {
            const Color c = *static_cast<Color*>(ref.data);
            return formatFloat(c.r) + " " + formatFloat(c.g) + " " + formatFloat(c.b) + " " + formatFloat(c.a);
        }
        // A value outside the names prints as its number, so a bad enum still shows up in the
        // output instead of indexing past the names.
        case FieldKind::Enum: {
            const int value = ref.getEnum(ref.data);
            if (value >= 0 && static_cast<std::size_t>(value) < ref.enumNames.size())
                return std::string(ref.enumNames[value]);
            return std::to_string(value);
        }
        case FieldKind::Object: return formatObject(ref.getObject(ref.data), engine);
        // A component is written as the object that carries it, so two components of one object
        // print the same.
        case FieldKind::Component: {
            const Component* c = ref.getComponent(ref.data);
            return c ? formatObject(&c->object(), engine) : "null";
        }
        case FieldKind::Struct: {
            // visitStruct calls back once for each member. An empty `out` marks the first one,
            // which opens the brace; later ones add a comma, giving for example "{speed=2,
            // on=true}".
            struct Printer : FieldVisitor {
                const Engine& engine;
                std::string out;
                explicit Printer(const Engine& e) : engine(e) {}
                void field(std::string_view name, const FieldRef& r) override {
                    out += out.empty() ? "{" : ", ";
                    out += std::string(name) + "=" + formatField(r, engine);
                }
            } printer(engine);
            ref.visitStruct(ref.data, printer);
            return printer.out.empty() ? "{}" : printer.out + "}";
        }
        case FieldKind::List: {
            std::string out = "[";
            const std::size_t size = ref.list->size(ref.data);
            for (std::size_t i = 0; i < size; ++i) {
                if (i) out += ", ";
                out += formatField(ref.list->element(ref.data, i), engine);
            }
            return out + "]";
        }
    }
    return {};
}

std::string parseField(const FieldRef& ref, std::string_view text, const Engine& engine) {
    switch (ref.kind) {
        case FieldKind::Bool:
            if (text == "true" || text == "false") {
                *static_cast<bool*>(ref.data) = text == "true";
                return {};
            }
            return "expected true or false, not \"" + std::string(text) + "\"";
        case FieldKind::Int:
            return parseNumber(text, *static_cast<int*>(ref.data))
                       ? std::string()
                       : "expected a 32-bit integer, not \"" + std::string(text) + "\"";
        case FieldKind::Float:
            return parseNumber(text, *static_cast<float*>(ref.data))
                       ? std::string()
                       : "expected a finite 32-bit float, not \"" + std::string(text) + "\"";
        case FieldKind::Text: *static_cast<std::string*>(ref.data) = unescapeText(text); return {};
        case FieldKind::Vector: {
            float v[3]{};
            if (!parseFloats(text, v)) return "expected three finite numbers \"x y z\"";
            *static_cast<Vec3*>(ref.data) = {v[0], v[1], v[2]};
            return {};
        }
        case FieldKind::Rotation: {
            float v[3]{};
            if (!parseFloats(text, v)) return "expected three finite angles in degrees";
            *static_cast<Quat*>(ref.data) = Quat::fromEuler({v[0], v[1], v[2]});
            return {};
        }
        case FieldKind::Colour: {
            // Alpha starts at 1 and may be left out: "1 0 0" gives an opaque red, while "1 0 0
            // 0.5" replaces the alpha as well.
            float v[4] = {1, 1, 1, 1};
            if (!parseFloats(text, v, 3)) return "expected a colour \"r g b [a]\" of finite numbers";
            *static_cast<Color*>(ref.data) = {v[0], v[1], v[2], v[3]};
            return {};
        }
        case FieldKind::Enum: {
            // The match is by exact name and the position found is the value stored; a number is
            // refused unless it is itself a name.
            for (std::size_t i = 0; i < ref.enumNames.size(); ++i) {
                if (ref.enumNames[i] == text) {
                    ref.setEnum(ref.data, static_cast<int>(i));
                    return {};
                }
            }
            return "no such value: \"" + std::string(text) + "\"";
        }
        case FieldKind::Object:
        case FieldKind::Component: {
            Object* object = nullptr;
            // "null" skips the look-up and leaves `object` null, which clears the reference below.
            // A path that finds nothing is an error instead, so a mistyped path can't clear a
            // field.
            if (text != "null") {
                object = engine.findPath(text);
                if (!object) return "no object at \"" + std::string(text) + "\"";
            }
            if (ref.kind == FieldKind::Object) {
                ref.setObject(ref.data, object);
                return {};
            }
            Component* component = object ? object->getComponent(*ref.componentType) : nullptr;
            // Tells a missing component from a deliberate "null": only the latter may reach
            // setComponent with a null pointer.
            if (object && !component) return "\"" + std::string(text) + "\" has no " + std::string(ref.componentType->name);
            ref.setComponent(ref.data, component);
            return {};
        }
        case FieldKind::Struct:
        case FieldKind::List: return "lists and records cannot be written as one value";
    }
    return "unknown field kind";
}

}  // namespace engine
