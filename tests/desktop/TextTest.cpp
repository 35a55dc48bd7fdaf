/*
 * Checks the way from UTF-8 bytes to placed glyphs: decoding to code points, finding a font that
 * covers Chinese, drawing glyphs into a shared atlas, and laying lines out in a box. The layout
 * asks the atlas for its glyphs, so the layout tests need a real font as well. Tests that depend
 * on an installed Chinese font are skipped where there is none.
 */
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/FontAtlas.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/TextLayout.hpp"
#include "engine/Utf8.hpp"

using namespace desktop;
using engine::nextCodepoint;
using engine::TextAlignment;

namespace {

std::u32string decode(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own: nextCodepoint moves i past what it read. It must move at
    // least one byte even on malformed input, or this would never end.
    for (std::size_t i = 0; i < text.size();) out += nextCodepoint(text, i);
    return out;
}

class FontTest : public ::testing::Test {
protected:
    // The font is looked up once for the whole suite. A failure is kept as text here and reported
    // by each test as it is skipped.
    static void SetUpTestSuite() {
        std::string problem;
        font = FontLocator::find(nullptr, problem);
        if (!font) fontProblem = new std::string(problem);
    }
    // GTEST_SKIP returns from SetUp, so the atlas is never built from a missing font, and the test
    // body does not run. Otherwise each test starts with an empty atlas of 512 by 512, which the
    // cache and generation tests rely on.
    void SetUp() override {
        if (!font) GTEST_SKIP() << "no Chinese font installed: " << *fontProblem;
        atlas.emplace(*font, 512);
    }

    static inline std::optional<FontChoice> font;
    static inline std::string* fontProblem = nullptr;
    std::optional<FontAtlas> atlas;
    TextLayout layout;
};

}  // namespace

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    EXPECT_EQ(decode("Go!"), U"Go!");
    EXPECT_EQ(decode("击杀敌人"), U"击杀敌人");
    EXPECT_EQ(decode("\xF0\x9F\x9A\x97"), U"\U0001F697");
    // The literals are split after some escapes because a hex escape takes in as many hex digits
    // as follow, and b and A are hex digits. A sequence that breaks off costs one replacement per
    // byte: E5 is replaced alone, then 87. One of full length with a forbidden value is replaced
    // as a whole, so three surrogate bytes give a single U+FFFD.
    const struct {
        const char* bytes;
        std::u32string expected;
    } broken[] = {
        {"a\xFF" "b", U"a\uFFFDb"},         // a byte that never starts a sequence
        {"\xE5\x87", U"\uFFFD\uFFFD"},        // cut short at the end
        {"\xE5" "A", U"\uFFFDA"},           // a lead byte followed by plain text
        {"\xC0\xAF", U"\uFFFD"},              // an over-long '/'
        {"\xED\xA0\x80", U"\uFFFD"},          // a lone surrogate
    };
    for (const auto& c : broken) EXPECT_EQ(decode(c.bytes), c.expected) << c.bytes;
}

TEST(FontLocator, FindsAFontThatCoversChineseByName) {
    std::string problem;
    // A null name means that there is no override and the locator chooses for itself.
    const auto font = FontLocator::find(nullptr, problem);
    if (!font) GTEST_SKIP() << "no Chinese font installed: " << problem;
    EXPECT_TRUE(std::filesystem::is_regular_file(font->file)) << font->file;
}

TEST(FontLocator, TheOverrideTakesAFileOrANameAndSaysWhatIsWrongWithIt) {
    std::string problem;
    const auto standard = FontLocator::find(nullptr, problem);
    if (!standard) GTEST_SKIP() << "no Chinese font installed: " << problem;
    // The path just found is handed back as the override and must lead to the same file, which
    // tests the file form without assuming where fonts are installed.
    const auto byFile = FontLocator::find(standard->file.c_str(), problem);
    ASSERT_TRUE(byFile.has_value()) << problem;
    EXPECT_EQ(byFile->file, standard->file);
    EXPECT_TRUE(FontLocator::find("WenQuanYi Micro Hei", problem).has_value()) << problem;
    EXPECT_TRUE(FontLocator::find("wenquanyi micro hei", problem).has_value()) << "names in any case: " << problem;

    EXPECT_FALSE(FontLocator::find("No Such Font", problem).has_value()) << "not fontconfig's closest instead";
    EXPECT_THAT(problem, ::testing::HasSubstr("no installed font is named \"No Such Font\""));

    EXPECT_FALSE(FontLocator::find("/nonexistent/velostra.ttf", problem).has_value());
    EXPECT_THAT(problem, ::testing::HasSubstr("VELOSTRA_FONT=/nonexistent/velostra.ttf: no such font file"));
}

TEST_F(FontTest, RasterisesTheGamesChineseLabels) {
    for (char32_t c : std::u32string(U"看广告解锁车辆击杀敌人")) {
        EXPECT_TRUE(atlas->covers(c)) << static_cast<unsigned>(c);
        const Glyph g = atlas->glyph(c, 24);
        ASSERT_GT(g.width, 8) << static_cast<unsigned>(c);
        ASSERT_GT(g.height, 8);
        // Counts the pixels above half coverage inside the glyph's rectangle. The atlas holds one
        // value per pixel, row after row, so a row is atlas->size() values long, not g.width.
        int inked = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) inked += atlas->pixels()[(g.atlasY + y) * atlas->size() + g.atlasX + x] > 128;
        EXPECT_GT(inked, 20) << "glyph " << static_cast<unsigned>(c) << " has almost no ink";
    }
}

TEST_F(FontTest, GlyphsAreCachedAndOnlyNewOnesDirtyTheAtlas) {
    int first = 0, end = 0;
    // Takes whatever building the atlas had already marked, so that the next call reports the rows
    // of the new glyph alone.
    atlas->takeDirtyRows(first, end);
    const Glyph a = atlas->glyph(U'A', 30);
    ASSERT_TRUE(atlas->takeDirtyRows(first, end));
    EXPECT_LE(first, a.atlasY);
    EXPECT_GE(end, a.atlasY + a.height);
    const Glyph again = atlas->glyph(U'A', 30);
    EXPECT_EQ(again.atlasX, a.atlasX);
    EXPECT_EQ(again.atlasY, a.atlasY);
    EXPECT_FALSE(atlas->takeDirtyRows(first, end)) << "a cached glyph changed the atlas";
    EXPECT_NE(atlas->glyph(U'A', 60).width, a.width) << "each size has its own glyph";
}

TEST_F(FontTest, AFullAtlasStartsOverInsteadOfFailing) {
    const unsigned before = atlas->generation();
    // 400 different characters of about 40 by 40 pixels need some 640,000 pixels, and the atlas
    // has 262,144, so it must run out at least once.
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) atlas->glyph(c, 40);
    EXPECT_GT(atlas->generation(), before);
    const Glyph g = atlas->glyph(U'看', 40);
    EXPECT_GT(g.width, 0);
    EXPECT_EQ(atlas->pixels()[0], 255) << "the white block survives starting over";
}

TEST_F(FontTest, AlignsLinesInTheirBox) {
    // The font depends on the machine, so positions are given as ranges. In the box of 320 by 200
    // the centre is at 160, and a centred "Hi" starts a little left of it, between 130 and 170.
    const struct {
        TextAlignment alignment;
        float leftMin, leftMax, topMin, topMax;
    } cases[] = {
        {TextAlignment::UpperLeft, 0, 5, 0, 12},
        {TextAlignment::MiddleCenter, 130, 170, 80, 100},
        {TextAlignment::LowerRight, 280, 320, 160, 190},
    };
    for (const auto& c : cases) {
        layout.layOut(*atlas, "Hi", 24, 320, 200, c.alignment);
        ASSERT_FALSE(layout.quads().empty());
        const GlyphQuad& h = layout.quads().front();
        EXPECT_GE(h.left, c.leftMin) << static_cast<int>(c.alignment);
        EXPECT_LE(h.left, c.leftMax) << static_cast<int>(c.alignment);
        EXPECT_GE(h.top, c.topMin) << static_cast<int>(c.alignment);
        EXPECT_LE(h.top, c.topMax) << static_cast<int>(c.alignment);
    }
}

TEST_F(FontTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    layout.layOut(*atlas, "one two three four", 20, 1000, 100, TextAlignment::UpperLeft);
    EXPECT_EQ(layout.lineCount(), 1u);
    layout.layOut(*atlas, "one two three four", 20, 90, 100, TextAlignment::UpperLeft);
    EXPECT_GE(layout.lineCount(), 2u);
    // The limit is the box width of 90, which holds because no single word is wider than the box.
    EXPECT_LE(layout.widestLine(), 90);
    // No glyph is cut off: every letter of the words is placed.
    EXPECT_EQ(layout.quads().size(), std::string("onetwothreefour").size());

    // Seven characters of about 20 pixels each need about 140, and a width of 50 takes two per
    // line, which makes about four lines although there is no space to break at.
    layout.layOut(*atlas, "看广告解锁车辆", 20, 50, 100, TextAlignment::UpperLeft);
    EXPECT_GE(layout.lineCount(), 3u) << "Chinese breaks between characters";
    EXPECT_EQ(layout.quads().size(), 7u);

    // The box is wide enough for both words, so the second line comes from the line break in the
    // text.
    layout.layOut(*atlas, "first\nsecond", 20, 1000, 100, TextAlignment::UpperLeft);
    EXPECT_EQ(layout.lineCount(), 2u);
}
