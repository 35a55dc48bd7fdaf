#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

/// The words of one script line, or what is wrong with its quoting.
struct Tokens {
    std::vector<std::string> words;
    std::string problem;  // empty when the line could be split
};

/// Splits a line at spaces and tabs. A word in double quotes may hold spaces; inside quotes `\"`
/// stands for a quote and `\\` for a backslash, and any other backslash is kept as written, so
/// printed values such as "a\nb" can be pasted back unchanged.
Tokens tokenize(std::string_view line);

/// True for lines without a command: blank ones and those whose first non-blank character is '#'.
bool isCommentOrBlank(std::string_view line);

}  // namespace sim
