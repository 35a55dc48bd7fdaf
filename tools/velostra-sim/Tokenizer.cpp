/*
 * Walks a line once with a single index, skipping blanks and then collecting a word, quoted or
 * plain. The quoted reader advances that same index and reports bad quoting through the problem
 * text. In that case the words already gathered are dropped, so a caller gets words or a problem,
 * not both.
 */
#include "tools/velostra-sim/Tokenizer.hpp"

namespace sim {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Reads the quoted word starting at `line[i]` (the opening quote); moves `i` past the closing one.
bool readQuoted(std::string_view line, std::size_t& i, std::string& word, std::string& problem) {
    const std::size_t opening = i++;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            ++i;
            // For `"ab"c` the index is now 4, so the message names column 5; columns count from 1.
            if (i < line.size() && !isBlank(line[i])) {
                problem = "a closing quote must end its word (column " + std::to_string(i + 1) + ")";
                return false;
            }
            return true;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            word += line[i + 1];
            i += 2;
            continue;
        }
        word += c;
        ++i;
    }
    problem = "the quote opened at column " + std::to_string(opening + 1) + " is not closed";
    return false;
}

}  // namespace

Tokens tokenize(std::string_view line) {
    Tokens tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        std::string word;
        // Only a quote at the start of a word opens quoting: `a"b"` is one plain word with both
        // quotes kept.
        if (line[i] == '"') {
            if (!readQuoted(line, i, word, tokens.problem)) {
                tokens.words.clear();
                return tokens;
            }
        } else {
            while (i < line.size() && !isBlank(line[i])) word += line[i++];
        }
        tokens.words.push_back(std::move(word));
    }
    return tokens;
}

bool isCommentOrBlank(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace sim
