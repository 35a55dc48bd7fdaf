/*
 * Turns a text into placed glyph rectangles in two passes. breakLines() walks the codepoints once
 * and stores each line in lines_ as a byte range with its width; layOut() then places those lines
 * by the alignment and decodes the same bytes again to fill quads_. Both passes ask the atlas for
 * glyphs at the same pixel size, so the width a line is aligned by matches the advances it is
 * drawn with.
 */
#include "desktop/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Utf8.hpp"

namespace desktop {

using engine::nextCodepoint;

namespace {

// Chinese, Japanese and Korean text may break between any two characters.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80; }

int column(engine::TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(engine::TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 top, 1 middle, 2 bottom

}  // namespace

float TextLayout::widestLine() const {
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

void TextLayout::breakLines(FontAtlas& atlas, std::string_view text, int pixelSize, float maxWidth) {
    lines_.clear();
    std::size_t lineBegin = 0, position = 0;
    float width = 0;
    // The last place the line may end, where the next line would start, and the width before it.
    std::size_t breakEnd = 0, breakResume = 0;
    float widthAtBreak = 0;
    bool haveBreak = false;
    while (position < text.size()) {
        const std::size_t start = position;
        const char32_t c = nextCodepoint(text, position);
        const bool newLine = c == '\n';
        const float advance = newLine ? 0 : atlas.glyph(c, pixelSize).advance;
        // The test for width > 0 lets a glyph wider than the box stand alone on its line; without
        // it an empty line would be pushed first.
        const bool full = width + advance > maxWidth && width > 0;
        // A line break, or a space where the line is full: the line ends before it, the next starts after it.
        if (newLine || (full && c == ' ')) {
            lines_.push_back({lineBegin, start, width});
            lineBegin = position;
            width = 0;
            haveBreak = false;
            continue;
        }
        if (full) {
            if (breaksAnywhere(c) || !haveBreak) {
                lines_.push_back({lineBegin, start, width});
                lineBegin = start;
                width = 0;
            } else {
                lines_.push_back({lineBegin, breakEnd, widthAtBreak});
                lineBegin = breakResume;
                // The carried part keeps its width: what lies before the break comes off, and the
                // space if one was dropped. With glyphs 10 wide in a box of 50, "abc def" is full
                // at "e": 50 - (30 + 10) leaves 10, the "d" that moves down.
                width -= widthAtBreak + (breakResume > breakEnd ? atlas.glyph(' ', pixelSize).advance : 0);
            }
            haveBreak = false;
        }
        if (c == ' ') {
            breakEnd = start;
            breakResume = position;
            widthAtBreak = width;
            haveBreak = true;
        } else if (breaksAnywhere(c) && width > 0) {
            breakEnd = breakResume = start;
            widthAtBreak = width;
            haveBreak = true;
        }
        width += advance;
    }
    // Pushed even for an empty text, so layOut() can take 1 from the line count without wrapping
    // round.
    lines_.push_back({lineBegin, text.size(), width});
}

void TextLayout::layOut(FontAtlas& atlas, std::string_view text, int pixelSize, float width, float height,
                        engine::TextAlignment alignment) {
    quads_.clear();
    breakLines(atlas, text, pixelSize, width);
    const LineMetrics metrics = atlas.lineMetrics(pixelSize);
    const float blockHeight = metrics.lineHeight * static_cast<float>(lines_.size() - 1) + metrics.ascender - metrics.descender;
    // Negative when the text is taller than the box: middle alignment then overflows equally at
    // both ends, bottom alignment at the top. With 60 pixels of text in a box of 100, spare is 40
    // and a middle block starts at 20.
    const float spare = height - blockHeight;
    const float top = row(alignment) == 0 ? 0 : row(alignment) == 1 ? spare * 0.5f : spare;
    float baseline = std::round(top + metrics.ascender);
    for (const Line& line : lines_) {
        const float lineSpare = width - line.width;
        float pen = std::round(column(alignment) == 0 ? 0 : column(alignment) == 1 ? lineSpare * 0.5f : lineSpare);
        for (std::size_t position = line.begin; position < line.end;) {
            const Glyph glyph = atlas.glyph(nextCodepoint(text, position), pixelSize);
            // A glyph without pixels gets no quad, but its advance still moves the pen.
            if (glyph.width > 0) {
                const float left = pen + static_cast<float>(glyph.left);
                const float glyphTop = baseline - static_cast<float>(glyph.top);
                quads_.push_back({left, glyphTop, left + static_cast<float>(glyph.width),
                                  glyphTop + static_cast<float>(glyph.height), glyph.atlasX, glyph.atlasY, glyph.width,
                                  glyph.height});
            }
            pen += glyph.advance;
        }
        baseline += metrics.lineHeight;
    }
}

}  // namespace desktop
