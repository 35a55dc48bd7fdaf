/*
 * Pins down how a script line becomes words: blanks separate them, double quotes hold a word
 * together, and broken quoting yields a problem text with no words. Tables of lines drive the
 * first two tests, and the failing line is printed with each mismatch. A separate check covers the
 * lines that hold no command at all.
 */
#include "tools/velostra-sim/Tokenizer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

TEST(TokenizerTest, SplitsAtBlanksAndKeepsQuotedWordsWhole) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // Inside quotes a backslash is dropped only before a quote or another backslash, so \n stays
    // two characters. Outside quotes it is an ordinary character. An empty pair of quotes still
    // counts as a word, while an empty line gives none, and a trailing carriage return is treated
    // as a blank.
    const std::vector<Case> cases = {
        {"frame", {"frame"}},
        {"frame 3", {"frame", "3"}},
        {"  set   coinSystem.TotalTime\t200  ", {"set", "coinSystem.TotalTime", "200"}},
        {R"(text "KZ_GameplayCanvas/gameplay items/time/time value")",
         {"text", "KZ_GameplayCanvas/gameplay items/time/time value"}},
        {R"(expect position enemyCar_AI "0 0.5 150")", {"expect", "position", "enemyCar_AI", "0 0.5 150"}},
        {R"(host GetAndroidMsg "")", {"host", "GetAndroidMsg", ""}},
        {R"(set Text text "say \"hi\"")", {"set", "Text", "text", "say \"hi\""}},
        {R"(set Text text "back\\slash")", {"set", "Text", "text", "back\\slash"}},
        {R"(set Text text "a\nb")", {"set", "Text", "text", "a\\nb"}},  // other escapes stay as written
        {R"(set Text text "ends in \\")", {"set", "Text", "text", "ends in \\"}},
        {R"(click PlayerCar1(Clone))", {"click", "PlayerCar1(Clone)"}},
        {R"(set Text text a"b)", {"set", "Text", "text", "a\"b"}},  // a quote inside a word is a character
        {R"(set Text text back\slash)", {"set", "Text", "text", "back\\slash"}},
        {"pref Currency\r", {"pref", "Currency"}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        const sim::Tokens tokens = sim::tokenize(c.line);
        EXPECT_EQ(tokens.problem, "") << c.line;
        EXPECT_THAT(tokens.words, ElementsAreArray(c.words)) << c.line;
    }
}

// In the second case the backslash takes the last quote as text, so the word never ends; with two
// backslashes before it the same quote would close. In the third, a letter directly follows the
// closing quote.
TEST(TokenizerTest, RefusesBrokenQuoting) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(text "open)", "not closed"},
        {R"(text "escaped end\")", "not closed"},
        {R"(text "a"b)", "closing quote"},
    };
    for (const auto& [line, problem] : cases) {
        const sim::Tokens tokens = sim::tokenize(line);
        EXPECT_THAT(tokens.problem, HasSubstr(problem)) << line;
        EXPECT_TRUE(tokens.words.empty()) << line;
    }
}

// A # counts only as the first character that is not blank; after a command it does not make the
// line a comment.
TEST(TokenizerTest, CommentsAndBlankLinesHoldNoCommand) {
    EXPECT_TRUE(sim::isCommentOrBlank(""));
    EXPECT_TRUE(sim::isCommentOrBlank(" \t\r"));
    EXPECT_TRUE(sim::isCommentOrBlank("# a comment"));
    EXPECT_TRUE(sim::isCommentOrBlank("   # indented"));
    EXPECT_FALSE(sim::isCommentOrBlank("frame # not a comment"));
    EXPECT_FALSE(sim::isCommentOrBlank("frame"));
}

}  // namespace
