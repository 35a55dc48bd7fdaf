/*
 * Checks, from a table, which language a set of locale variables leads to: the "zh" locales give
 * Chinese whatever their region or encoding, the others listed give English.
 */
#include <gtest/gtest.h>

#include "engine/DisplayLanguage.hpp"

namespace {

using engine::Language;

TEST(DisplayLanguage, TheLocaleDecidesByLcAllThenLcMessagesThenLang) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        Language expected;
    };
    // An empty entry passes the decision on to the next variable, whereas "C" is an answer in
    // itself: in LC_ALL it gives English although both others name Chinese.
    const Case cases[] = {
        {"", "", "", Language::English},
        {"", "", "C", Language::English},
        {"", "", "en_GB.UTF-8", Language::English},
        {"", "", "zh_CN.UTF-8", Language::Chinese},
        {"", "", "zh_TW", Language::Chinese},
        {"", "", "zh", Language::Chinese},
        {"", "zh_CN.UTF-8", "en_US.UTF-8", Language::Chinese},
        {"", "en_US.UTF-8", "zh_CN.UTF-8", Language::English},
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::English},
        {"zh_HK.UTF-8", "", "de_DE.UTF-8", Language::Chinese},
        {"", "", "de_CH.UTF-8", Language::English},  // "ch" is not Chinese
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::languageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
}

}  // namespace
