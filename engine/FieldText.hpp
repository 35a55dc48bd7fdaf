#pragma once

#include <string>
#include <string_view>

#include "engine/Field.hpp"

namespace engine {

class Engine;

/// Field values as text, the way the scenario runner prints and reads them: true/false, decimal
/// integers, floats in the shortest form that reads back to the same value, enumerations by name,
/// references as object paths or null, vectors as "x y z", rotations as Euler degrees "x y z" (to
/// the precision a float quaternion holds), lists as "[a, b]", texts escaped.
std::string formatField(const FieldRef& ref, const Engine& engine);
std::string formatFloat(float value);
/// Writes `text` into the field; returns what is wrong, or an empty text on success.
std::string parseField(const FieldRef& ref, std::string_view text, const Engine& engine);

/// A text on one line: "\\" for a backslash, "\n" for a line break.
std::string escapeText(std::string_view text);
/// The reverse of escapeText; a backslash before any other character is kept as it is.
std::string unescapeText(std::string_view text);

}  // namespace engine
