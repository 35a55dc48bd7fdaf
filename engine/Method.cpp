/*
 * Turns text into typed arguments and calls component methods through stored member pointers.
 * parseArgument is strict and refuses text that does not fit the kind, while invoke is lenient and
 * converts whatever argument it gets to the parameter type of the stored pointer.
 */
#include "engine/Method.hpp"

#include <cmath>

#include "engine/Component.hpp"
#include "engine/NumberText.hpp"

namespace engine {

namespace {

int asInt(const Argument& a) {
    if (auto* v = std::get_if<int>(&a)) return *v;
    // The fraction is cut off toward zero: 2.7 gives 2 and -2.7 gives -2.
    if (auto* v = std::get_if<float>(&a)) return static_cast<int>(*v);
    if (auto* v = std::get_if<bool>(&a)) return *v ? 1 : 0;
    return 0;
}

float asFloat(const Argument& a) {
    if (auto* v = std::get_if<float>(&a)) return *v;
    if (auto* v = std::get_if<int>(&a)) return static_cast<float>(*v);
    // No argument, a bool or a text ends up here as 0.
    return 0.0f;
}

bool asBool(const Argument& a) {
    if (auto* v = std::get_if<bool>(&a)) return *v;
    if (auto* v = std::get_if<int>(&a)) return *v != 0;
    return false;
}

const std::string& asText(const Argument& a) {
    // The result is a reference, so the fallback has to outlive the call.
    static const std::string empty;
    auto* v = std::get_if<std::string>(&a);
    return v ? *v : empty;
}

}  // namespace

std::optional<Argument> parseArgument(ArgumentKind kind, std::string_view text) {
    switch (kind) {
        // A method without parameters takes only empty text; anything else is refused rather than
        // ignored.
        case ArgumentKind::None: return text.empty() ? std::optional<Argument>(std::monostate{}) : std::nullopt;
        case ArgumentKind::Int: if (auto v = parseWholeNumber<int>(text)) return Argument(*v); return std::nullopt;
        case ArgumentKind::Float:
            // A method handed infinity or NaN would spread it through whatever it computes.
            if (auto v = parseWholeNumber<float>(text); v && std::isfinite(*v)) return Argument(*v);
            return std::nullopt;
        case ArgumentKind::Bool:
            if (text == "true") return Argument(true);
            if (text == "false") return Argument(false);
            return std::nullopt;
        case ArgumentKind::Text: return Argument(std::string(text));
    }
    return std::nullopt;
}

std::string_view argumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "none";
        case ArgumentKind::Int: return "int";
        case ArgumentKind::Float: return "float";
        case ArgumentKind::Bool: return "bool";
        case ArgumentKind::Text: return "text";
    }
    return "?";
}

void Method::invoke(Component& target, const Argument& argument) const {
    // The type of the stored pointer selects the branch, not the kind of the argument: a method
    // taking an int gets 2 from a float 2.7 and 0 from no argument. The pointer was cast from a
    // derived class to Component, so target must really be an object of the class that has the
    // method.
    std::visit(
        [&](auto fn) {
            using Fn = decltype(fn);
            if constexpr (std::is_same_v<Fn, void (Component::*)()>) (target.*fn)();
            else if constexpr (std::is_same_v<Fn, void (Component::*)(int)>) (target.*fn)(asInt(argument));
            else if constexpr (std::is_same_v<Fn, void (Component::*)(float)>) (target.*fn)(asFloat(argument));
            else if constexpr (std::is_same_v<Fn, void (Component::*)(bool)>) (target.*fn)(asBool(argument));
            else (target.*fn)(asText(argument));
        },
        fn_);
}

}  // namespace engine
