#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Component;

/// The argument of a named method: none, or one int, float, bool or text.
using Argument = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgumentKind { None, Int, Float, Bool, Text };

/// Reads an argument of `kind` from text; empty when the text does not fit (e.g. "12x" for an int).
std::optional<Argument> parseArgument(ArgumentKind kind, std::string_view text);
std::string_view argumentKindName(ArgumentKind kind);

/// A method that timed calls, messages, buttons and the scenario runner reach by name.
class Method {
public:
    template <class T>
    Method(std::string_view name, void (T::*fn)()) : name_(name), kind_(ArgumentKind::None),
        fn_(static_cast<void (Component::*)()>(fn)) {}
    template <class T>
    Method(std::string_view name, void (T::*fn)(int)) : name_(name), kind_(ArgumentKind::Int),
        fn_(static_cast<void (Component::*)(int)>(fn)) {}
    template <class T>
    Method(std::string_view name, void (T::*fn)(float)) : name_(name), kind_(ArgumentKind::Float),
        fn_(static_cast<void (Component::*)(float)>(fn)) {}
    template <class T>
    Method(std::string_view name, void (T::*fn)(bool)) : name_(name), kind_(ArgumentKind::Bool),
        fn_(static_cast<void (Component::*)(bool)>(fn)) {}
    template <class T>
    Method(std::string_view name, void (T::*fn)(const std::string&)) : name_(name), kind_(ArgumentKind::Text),
        fn_(static_cast<void (Component::*)(const std::string&)>(fn)) {}

    std::string_view name() const { return name_; }
    ArgumentKind argumentKind() const { return kind_; }

    /// Calls the method on `target`; an argument of the wrong kind is converted where it can be
    /// (none gives 0, false or ""), so a message without argument still reaches a method with one.
    void invoke(Component& target, const Argument& argument = {}) const;

private:
    using Fn = std::variant<void (Component::*)(), void (Component::*)(int), void (Component::*)(float),
                            void (Component::*)(bool), void (Component::*)(const std::string&)>;
    std::string_view name_;
    ArgumentKind kind_;
    Fn fn_;
};

}  // namespace engine
