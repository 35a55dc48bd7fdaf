/*
 * Converts text between UTF-8 and Java's UTF-16: valid text must survive both directions, and
 * malformed input must turn into U+FFFD instead of failing.
 */
#include <gtest/gtest.h>

#include "host/Utf16.hpp"

namespace {

TEST(Utf16, TextCrossesToJavaAndBackUnchanged) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"LoadMainScene", u"LoadMainScene"},
        {"参数异常", u"参数异常"},
        {"é½", u"é½"},
        {"🚗", {0xD83D, 0xDE97}},  // U+1F697, outside the basic plane: a surrogate pair
        {"\U0010FFFF", {0xDBFF, 0xDFFF}},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::utf16Of(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(host::utf8Of(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, WhatIsNoTextBecomesTheReplacementCharacter) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(host::utf16Of("a\xFF" "b"), u"a\uFFFDb");
    // Three of the four bytes of U+1F697 give three replacements, one for each byte; below, each
    // three-byte surrogate gives just one.
    EXPECT_EQ(host::utf16Of("\xF0\x9F\x9A"), u"\uFFFD\uFFFD\uFFFD") << "a character cut short at the end";
    EXPECT_EQ(host::utf16Of("\xED\xA0\xBD\xED\xBA\x97"), u"\uFFFD\uFFFD") << "surrogates spelt in UTF-8, as modified UTF-8 does";
    EXPECT_EQ(host::utf8Of(std::u16string{0xD83D}), "\uFFFD") << "a high surrogate alone at the end";
    EXPECT_EQ(host::utf8Of(std::u16string{0xDE97, u'x'}), "\uFFFDx") << "a low surrogate alone";
    EXPECT_EQ(host::utf8Of(std::u16string{0xD83D, u'x'}), "\uFFFDx") << "a high surrogate not followed by a low one";
}

}  // namespace
