#pragma once

#include <string_view>
#include <vector>

#include "desktop/FontAtlas.hpp"
#include "engine/ui/Text.hpp"

namespace desktop {

/// One glyph's rectangle in the box (pixels, y down from the box's top) and in the atlas.
struct GlyphQuad {
    float left, top, right, bottom;
    int atlasX, atlasY, width, height;
};

/// Lays text out in a box: lines broken at line feeds, and wrapped at spaces or between Chinese
/// characters when wider than the box; aligned left, centre or right and top, middle or bottom.
/// Keeps its buffers between calls, so laying out every frame allocates nothing once warm.
class TextLayout {
public:
    /// Fills quads() for `text` at `pixelSize` in a box of `width` x `height` pixels.
    void layOut(FontAtlas& atlas, std::string_view text, int pixelSize, float width, float height,
                engine::TextAlignment alignment);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    /// Number of lines and widest line of the last layout.
    std::size_t lineCount() const { return lines_.size(); }
    float widestLine() const;

private:
    struct Line {
        std::size_t begin, end;  // byte range of the text
        float width;
    };
    void breakLines(FontAtlas& atlas, std::string_view text, int pixelSize, float maxWidth);

    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
};

}  // namespace desktop
