#pragma once

#include <string>
#include <string_view>

#include "engine/Field.hpp"

namespace engine {

class Engine;

/// Field values as text, the way the scenario runner prints and reads them: true/false, decimal
/// integers, floats in the shortest form that reads back to the same value, enumerations by name,
/// references as object paths or null, vectors as "x y z", lists as "[a, b]".
std::string formatField(const FieldRef& ref, const Engine& engine);
std::string formatFloat(float value);
/// Writes `text` into the field; returns what is wrong, or an empty text on success.
std::string parseField(const FieldRef& ref, std::string_view text, const Engine& engine);

}  // namespace engine
