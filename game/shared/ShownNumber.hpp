#pragma once

#include <charconv>
#include <string>

#include "engine/ui/Text.hpp"

namespace game {

/// Writes `value` in decimal into `text` without a heap allocation (the text's buffer is reused).
inline void showNumber(std::string& text, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.assign(digits, end);
}

/// The same into a UI text; a text the scene left empty, or that is gone, is skipped.
inline void showNumber(const engine::Ref<engine::Text>& text, int value) {
    if (text) showNumber(text->text, value);
}

}  // namespace game
