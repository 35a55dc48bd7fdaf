/*
 * Packs glyph bitmaps into a square image on shelves: glyph() looks in its cache, and on a miss
 * rasterise() renders the character, place() finds room and the pixels are copied in. Changed rows
 * gather into one range that takeDirtyRows() hands out and clears. When no room is left,
 * startOver() wipes image and cache together and raises the generation, so positions copied out
 * earlier are stale once that number changes. The face holds one current size, so useSize() must
 * run before metrics or glyphs are read from it.
 */
#include "desktop/FontAtlas.hpp"

#include <algorithm>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace desktop {

namespace {

constexpr int padding = 1;
// whiteU() and whiteV() point at pixel 1.5, the middle of a 3-pixel block, so a new size here must
// move them too.
constexpr int whiteBlock = 3;

}  // namespace

FontAtlas::FontAtlas(const FontChoice& font, int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size) {
    if (FT_Init_FreeType(&library_) != 0) throw FontError("FreeType could not start");
    // A font from the assets is read whole beforehand (it may sit in an archive); FreeType reads it
    // from the atlas's own copy for as long as the face lives.
    fontBytes_ = font.bytes;
    const FT_Error opened =
        fontBytes_.empty()
            ? FT_New_Face(library_, font.file.c_str(), font.faceIndex, &face_)
            : FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(fontBytes_.data()),
                                 static_cast<FT_Long>(fontBytes_.size()), font.faceIndex, &face_);
    // The destructor does not run when a constructor throws, so each failure from here on releases
    // what was opened by hand.
    if (opened != 0) {
        FT_Done_FreeType(library_);
        throw FontError("cannot read the font " + font.file.string() + " (face " + std::to_string(font.faceIndex) + ")");
    }
    if (!FT_IS_SCALABLE(face_)) {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
        throw FontError("the font " + font.file.string() + " is not scalable");
    }
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    glyphs_.reserve(1024);
    startOver();
    // startOver() has just counted itself as generation 1; back at 0, the number counts only later
    // restarts.
    generation_ = 0;
}

FontAtlas::~FontAtlas() {
    // The face goes first: closing the library also frees the faces still open in it.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

// The line metrics stay, since they do not depend on where glyphs sit.
void FontAtlas::startOver() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    for (int y = 0; y < whiteBlock; ++y)
        std::memset(&pixels_[static_cast<std::size_t>(y) * size_], 0xFF, whiteBlock);
    shelfX_ = whiteBlock + padding;
    shelfY_ = 0;
    shelfHeight_ = whiteBlock;
    // The whole image counts as changed, so the wiped rows are handed out too.
    dirtyFirst_ = 0;
    dirtyEnd_ = size_;
    ++generation_;
}

bool FontAtlas::covers(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }

void FontAtlas::useSize(int pixelSize) {
    if (pixelSize == currentPixelSize_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    currentPixelSize_ = pixelSize;
}

LineMetrics FontAtlas::lineMetrics(int pixelSize) {
    if (const auto found = metrics_.find(pixelSize); found != metrics_.end()) return found->second;
    useSize(pixelSize);
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType gives these in 64ths of a pixel: 1216 becomes 19.
    const LineMetrics metrics{static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
                              static_cast<float>(m.height) / 64.0f};
    return metrics_.emplace(pixelSize, metrics).first->second;
}

// The reference holds until the atlas next starts over, which a later call for an uncached glyph
// can cause.
const Glyph& FontAtlas::glyph(char32_t codepoint, int pixelSize) {
    if (const auto found = glyphs_.find(key(codepoint, pixelSize)); found != glyphs_.end()) return found->second;
    // rasterise() finishes before the entry is inserted, so a restart inside it cannot clear the
    // new glyph.
    return glyphs_.emplace(key(codepoint, pixelSize), rasterise(codepoint, pixelSize)).first->second;
}

Glyph FontAtlas::rasterise(char32_t codepoint, int pixelSize) {
    useSize(pixelSize);
    Glyph glyph;
    // A character the font lacks draws as the font's own "missing" box.
    if (FT_Load_Char(face_, codepoint, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // A space has no pixels to place but keeps its advance.
    if (glyph.width == 0 || glyph.height == 0) return glyph;
    if (!place(glyph.width, glyph.height, glyph.atlasX, glyph.atlasY)) {
        startOver();
        if (!place(glyph.width, glyph.height, glyph.atlasX, glyph.atlasY)) {
            glyph.width = glyph.height = 0;  // larger than the whole atlas
            return glyph;
        }
    }
    for (int row = 0; row < glyph.height; ++row) {
        // Copied row by row, because a bitmap row may take more bytes (its pitch) than the glyph
        // is wide.
        std::memcpy(&pixels_[static_cast<std::size_t>(glyph.atlasY + row) * size_ + glyph.atlasX],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, static_cast<std::size_t>(glyph.width));
    }
    markDirty(glyph.atlasY, glyph.height);
    return glyph;
}

bool FontAtlas::place(int width, int height, int& x, int& y) {
    if (width + padding > size_ || height + padding > size_) return false;
    // With a size of 2048 and the shelf filled to 2040, a glyph 10 wide would need 2051, so a new
    // shelf opens below the tallest glyph of this one.
    if (shelfX_ + width + padding > size_) {
        shelfY_ += shelfHeight_ + padding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + padding > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + padding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

void FontAtlas::markDirty(int y, int height) {
    // Equal ends mean nothing is waiting. Merging rows 100 to 120 into an empty 0 to 0 would
    // wrongly give 0 to 120.
    if (dirtyFirst_ == dirtyEnd_) {
        dirtyFirst_ = y;
        dirtyEnd_ = y + height;
        return;
    }
    dirtyFirst_ = std::min(dirtyFirst_, y);
    dirtyEnd_ = std::max(dirtyEnd_, y + height);
}

bool FontAtlas::takeDirtyRows(int& first, int& end) {
    if (dirtyFirst_ == dirtyEnd_) return false;
    first = dirtyFirst_;
    end = dirtyEnd_;
    dirtyFirst_ = dirtyEnd_ = 0;
    return true;
}

}  // namespace desktop
