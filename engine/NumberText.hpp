#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace engine {

/// The number the whole text spells; empty for "", for "12x" (which would otherwise read as 12) and
/// for values out of the type's range.
template <class Number>
std::optional<Number> parseWholeNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace engine
