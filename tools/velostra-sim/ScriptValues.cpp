/*
 * Compares printed values with the ones a script expects, word by word. Both comparisons split
 * their texts at single spaces and first demand equal word counts, so "1 2" never matches "1 2 3".
 * Each position is then weighed as a number where it reads as one, and as plain text otherwise.
 */
#include "tools/velostra-sim/ScriptValues.hpp"

#include <algorithm>

#include "engine/NumberText.hpp"

namespace sim {

namespace {

std::vector<std::string_view> splitAtSpaces(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // With `<=` a last round runs when `start` equals the size, so an empty text gives one empty
    // word and "a " gives "a" and "". After the last word `start` is the size plus one, which ends
    // the loop.
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

/// Whole numbers compare exactly (a float would take 16777217 for 16777216); others as 32-bit floats.
bool sameNumber(std::string_view a, std::string_view b) {
    using engine::parseWholeNumber;
    const auto wholeA = parseWholeNumber<long long>(a), wholeB = parseWholeNumber<long long>(b);
    if (wholeA && wholeB) return *wholeA == *wholeB;
    const auto realA = parseWholeNumber<float>(a), realB = parseWholeNumber<float>(b);
    return realA && realB && *realA == *realB;
}

}  // namespace

std::string joined(std::span<const std::string> words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

bool sameValue(std::string_view actual, std::string_view expected) {
    if (actual == expected) return true;
    const auto actualWords = splitAtSpaces(actual);
    const auto expectedWords = splitAtSpaces(expected);
    if (actualWords.size() != expectedWords.size()) return false;
    for (std::size_t i = 0; i < actualWords.size(); ++i) {
        // Text is compared first, so words that are not numbers can still match.
        if (actualWords[i] != expectedWords[i] && !sameNumber(actualWords[i], expectedWords[i])) return false;
    }
    return true;
}

bool valueBetween(std::string_view actual, std::string_view low, std::string_view high) {
    const auto actualWords = splitAtSpaces(actual);
    const auto lowWords = splitAtSpaces(low);
    const auto highWords = splitAtSpaces(high);
    if (actualWords.size() != lowWords.size() || actualWords.size() != highWords.size()) return false;
    for (std::size_t i = 0; i < actualWords.size(); ++i) {
        const auto value = engine::parseWholeNumber<double>(actualWords[i]);
        const auto least = engine::parseWholeNumber<double>(lowWords[i]);
        const auto most = engine::parseWholeNumber<double>(highWords[i]);
        if (value && least && most) {
            if (!(*least <= *value && *value <= *most)) return false;  // a NaN is in no range
        } else if (actualWords[i] != lowWords[i] || actualWords[i] != highWords[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace sim
