#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/FontLocator.hpp"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace desktop {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where a glyph sits in the atlas and how it is placed on the line, in pixels.
struct Glyph {
    int atlasX = 0, atlasY = 0;
    int width = 0, height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    float advance = 0;
};

/// Line metrics of one pixel size.
struct LineMetrics {
    float ascender = 0;
    float descender = 0;  // negative, below the baseline
    float lineHeight = 0;
};

/// Glyphs of one TrueType face rasterised by FreeType on first use into a one-channel atlas.
/// The atlas keeps a white block in its corner for untextured UI. When it is full it starts
/// over (generation() changes) rather than grow without end.
class FontAtlas {
public:
    FontAtlas(const FontChoice& font, int size = 2048);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    const Glyph& glyph(char32_t codepoint, int pixelSize);
    LineMetrics lineMetrics(int pixelSize);
    bool covers(char32_t codepoint) const;

    int size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Texture coordinates of the middle of the white block.
    float whiteU() const { return 1.5f / static_cast<float>(size_); }
    float whiteV() const { return 1.5f / static_cast<float>(size_); }
    /// Rows changed since the last call (first, end); false when none.
    bool takeDirtyRows(int& first, int& end);
    unsigned generation() const { return generation_; }

private:
    static std::uint64_t key(char32_t codepoint, int pixelSize) {
        return static_cast<std::uint64_t>(pixelSize) << 32 | codepoint;
    }
    void startOver();
    bool place(int width, int height, int& x, int& y);
    Glyph rasterise(char32_t codepoint, int pixelSize);
    void useSize(int pixelSize);
    void markDirty(int y, int height);

    FT_Library library_ = nullptr;
    std::string fontBytes_;  // a font read from the assets, kept while its face lives
    FT_Face face_ = nullptr;
    int size_;
    int currentPixelSize_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<int, LineMetrics> metrics_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyEnd_ = 0;
    unsigned generation_ = 0;
};

}  // namespace desktop
