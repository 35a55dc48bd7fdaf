#pragma once

#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "tools/velostra-sim/CommandError.hpp"

namespace sim {

/// The number a script word spells, or a CommandError naming `what`: the whole word must be one
/// number of the type, and a float finite.
template <class Number>
Number number(std::string_view text, std::string_view what) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (!text.empty() && stop == end && error == std::errc::result_out_of_range)
        throw CommandError(std::string(what) + " is out of range: " + quoted);
    if (text.empty() || stop != end || error != std::errc{})
        throw CommandError(std::string(what) + " must be a number, not " + quoted);
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) throw CommandError(std::string(what) + " must be a finite number, not " + quoted);
    }
    return value;
}

/// The words joined by single spaces.
std::string joined(std::span<const std::string> words);

/// The same text, or the same numbers written differently ("0.50" for "0.5", "1e2" for "100").
bool sameValue(std::string_view actual, std::string_view expected);

/// Every number of `actual` from the one in its place in `low` to the one in `high`; any other word
/// the same in all three.
bool valueBetween(std::string_view actual, std::string_view low, std::string_view high);

}  // namespace sim
