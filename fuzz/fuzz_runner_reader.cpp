// Runner scripts as the runner reads them, without running them: any bytes split into lines,
// each line split into words, and the words read as the commands' numbers and as the values
// "expect" and "expect-between" compare. Fast, unlike fuzz_runner_script, which runs them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/NumberText.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "tools/velostra-sim/ScriptValues.hpp"
#include "tools/velostra-sim/Tokenizer.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "fuzz_runner_reader: %s: [%.*s]\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
}

/// The word as a script would write it in quotes, so that it reads back as one word.
std::string quoted(const std::string& word) {
    std::string text = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text + "\"";
}

template <class Number>
void readNumber(const std::string& word) {
    try {
        const Number value = sim::number<Number>(word, "a number");
        if constexpr (std::is_floating_point_v<Number>) {
            if (!std::isfinite(value)) fail("a non-finite number read", word);
        }
    } catch (const sim::CommandError&) {
    }
}

bool spellsNaN(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        const auto value = engine::parseWholeNumber<double>(text.substr(start, space - start));
        if (value && std::isnan(*value)) return true;
        start = space + 1;
    }
    return false;
}

void readWords(const std::vector<std::string>& words, std::string_view line) {
    std::string again;
    for (const std::string& word : words) again += quoted(word) + " ";
    if (sim::tokenize(again).words != words) fail("the words quoted do not read back", line);
    // The numbers the commands read, where they read them: a refused one is an exception, slow under
    // the sanitizers, so reading every word as every kind of number would slow this target down.
    if (words.size() < 2) return;
    const std::string& command = words[0];
    if (command == "seed") readNumber<std::uint64_t>(words[1]);
    if (command == "dt" || command == "run") readNumber<float>(words[1]);
    if (command == "frame" || command == "load") readNumber<int>(words[1]);
    if (words.size() >= 3 && command == "setpref") readNumber<int>(words[2]);
    if (words.size() >= 3 && command == "input") readNumber<float>(words[2]);
    // What "expect" and "expect-between" do with the words after the command.
    const std::string rest = sim::joined(std::span(words).subspan(1));
    if (sim::valueBetween(rest, rest, rest) == spellsNaN(rest)) fail("a value outside its own range", line);
    if (words.size() >= 3 && sim::sameValue(words[1], words[2]) != sim::sameValue(words[2], words[1]))
        fail("the comparison is not symmetric", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream script{std::string(fuzz::textOf(data, size))};
    for (std::string line; std::getline(script, line);) {
        if (sim::isCommentOrBlank(line)) continue;
        const sim::Tokens tokens = sim::tokenize(line);
        if (!tokens.problem.empty()) {
            if (!tokens.words.empty()) fail("words beside a problem", line);
            continue;
        }
        if (tokens.words.empty()) fail("a command line without words", line);
        readWords(tokens.words, line);
    }
    return 0;
}
