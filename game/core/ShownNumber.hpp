#pragma once

#include <charconv>
#include <string>

namespace game {

/// Writes `value` in decimal into `text` without a heap allocation (the text's buffer is reused).
inline void showNumber(std::string& text, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.assign(digits, end);
}

}  // namespace game
