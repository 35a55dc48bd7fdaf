/*
 * Collects shapes and text as coloured, textured triangles in one vertex list and sends them to
 * OpenGL in the order they were drawn. begin() stores the layout and empties the list, the draw
 * calls append to it, and end() flushes; a full list is flushed early. Solid shapes and glyphs
 * sample the same atlas texture, which lets them share a batch. Shapes are given in canvas units,
 * while text is laid out in window pixels and converted back, so drawText() relies on the scale
 * that begin() stored.
 */
#include "desktop/UiRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "desktop/Shaders.hpp"
#include "desktop/VertexAttribute.hpp"

namespace desktop {

using engine::Color;

namespace {

std::uint8_t toByte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

Color scaled(Color c, float factor, float alpha = 1) { return {c.r * factor, c.g * factor, c.b * factor, c.a * alpha}; }

}  // namespace

UiRenderer::UiRenderer(FontAtlas& atlas) : atlas_(atlas), shader_(shaders::ui) {
    canvasSizeUniform_ = shader_.uniform("canvasSize");
    vertices_.reserve(maxVertices);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows hold one byte per texel without padding; OpenGL's default alignment of 4 would misread
    // any row length that is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.size(), atlas_.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
    // The default minifying filter expects mipmaps, and this texture has none, so it would count
    // as incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int first = 0, end = 0;
    // The whole atlas has just been uploaded, so the pending rows are taken and dropped; otherwise
    // the first flush could send them again.
    atlas_.takeDirtyRows(first, end);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Fixed storage for a full batch. flush() only overwrites it from the start, which is why
    // reserve() must keep the list within maxVertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(maxVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(Vertex);
    vertexAttribute(0, 2, GL_FLOAT, stride, offsetof(Vertex, x));
    vertexAttribute(1, 2, GL_FLOAT, stride, offsetof(Vertex, u));
    vertexAttribute(2, 4, GL_UNSIGNED_BYTE, stride, offsetof(Vertex, colour));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &texture_);
}

void UiRenderer::begin(const engine::UiLayout& layout) {
    uiLayout_ = layout;
    vertices_.clear();
}

void UiRenderer::vertex(float x, float y, float u, float v, Color colour) {
    vertices_.push_back({x, y, u, v, {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)}});
}

// Called before the vertices of a shape are added, so a flush never splits a triangle. What was
// queued is drawn first, which keeps the drawing order.
void UiRenderer::reserve(std::size_t count) {
    if (vertices_.size() + count > maxVertices) flush();
}

void UiRenderer::quad(const QuadCorners& at, const QuadCorners& atlas, Color colour) {
    reserve(6);
    vertex(at.left, at.bottom, atlas.left, atlas.bottom, colour);
    vertex(at.right, at.bottom, atlas.right, atlas.bottom, colour);
    vertex(at.right, at.top, atlas.right, atlas.top, colour);
    vertex(at.left, at.bottom, atlas.left, atlas.bottom, colour);
    vertex(at.right, at.top, atlas.right, atlas.top, colour);
    vertex(at.left, at.top, atlas.left, atlas.top, colour);
}

void UiRenderer::solidQuad(float left, float bottom, float right, float top, Color colour) {
    const float u = atlas_.whiteU(), v = atlas_.whiteV();
    quad({left, bottom, right, top}, {u, v, u, v}, colour);
}

void UiRenderer::drawPanel(const CanvasRect& rect, Color colour) {
    solidQuad(rect.x, rect.y, rect.right(), rect.top(), colour);
}

void UiRenderer::drawImage(const CanvasRect& rect, Color colour, engine::FillMethod fill, float fillAmount) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    switch (fill) {
        case engine::FillMethod::None: drawPanel(rect, colour); return;
        case engine::FillMethod::Horizontal:
            if (amount > 0) solidQuad(rect.x, rect.y, rect.x + rect.width * amount, rect.top(), colour);
            return;
        case engine::FillMethod::Radial: radialFill(rect, colour, amount); return;
    }
}

// Builds a fan of triangles around the centre, one for each stretch between corners. On a square
// the corners lie at 45, 135, 225 and 315 degrees, so a fill of 0.5 ends at 180 and takes three
// triangles: 0 to 45, 45 to 135 and 135 to 180.
void UiRenderer::radialFill(const CanvasRect& rect, Color colour, float fillAmount) {
    if (fillAmount <= 0) return;
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    const float cx = rect.x + rect.width * 0.5f, cy = rect.y + rect.height * 0.5f;
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // edgePoint divides by both half sizes, so an empty rectangle must leave here.
    if (hw <= 0 || hh <= 0) return;
    // Angles clockwise from straight up; the rectangle's corners split the sweep into pieces that
    // each run along one edge, so the fan's outer edges are the rectangle's own.
    const float corner = std::atan2(hw, hh);
    const std::array<float, 4> corners = {corner, std::numbers::pi_v<float> - corner,
                                          std::numbers::pi_v<float> + corner, twoPi - corner};
    const float end = fillAmount * twoPi;
    const auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        // Stretches the direction until it touches whichever edge it meets first: the larger ratio
        // belongs to the nearer edge.
        const float reach = 1.0f / std::max(std::abs(dx) / hw, std::abs(dy) / hh);
        return CanvasPoint{cx + dx * reach, cy + dy * reach};
    };
    const float u = atlas_.whiteU(), v = atlas_.whiteV();
    float from = 0;
    // Five triangles at most: four ending at corners and one from the last corner back to the top.
    reserve(15);
    for (std::size_t i = 0; i <= corners.size(); ++i) {
        const float to = i < corners.size() ? std::min(corners[i], end) : end;
        if (to > from) {
            const CanvasPoint a = edgePoint(from), b = edgePoint(to);
            vertex(cx, cy, u, v, colour);
            vertex(a.x, a.y, u, v, colour);
            vertex(b.x, b.y, u, v, colour);
            from = to;
        }
        if (to >= end) break;
    }
}

void UiRenderer::drawDisc(const CanvasRect& rect, Color colour) {
    constexpr int segments = 40;
    const float cx = rect.x + rect.width * 0.5f, cy = rect.y + rect.height * 0.5f;
    const float u = atlas_.whiteU(), v = atlas_.whiteV();
    reserve(segments * 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / segments;
        vertex(cx, cy, u, v, colour);
        vertex(cx + std::cos(a0) * rect.width * 0.5f, cy + std::sin(a0) * rect.height * 0.5f, u, v, colour);
        vertex(cx + std::cos(a1) * rect.width * 0.5f, cy + std::sin(a1) * rect.height * 0.5f, u, v, colour);
    }
}

Color UiRenderer::buttonColour(Color colour, ButtonLook look) {
    switch (look) {
        case ButtonLook::Normal: return colour;
        case ButtonLook::Hover:
            // Moves each channel a fifth of the way to white: 0.5 becomes 0.6, and 1 stays 1.
            return {colour.r + (1 - colour.r) * 0.2f, colour.g + (1 - colour.g) * 0.2f, colour.b + (1 - colour.b) * 0.2f,
                    colour.a};
        case ButtonLook::Pressed: return scaled(colour, 0.7f);
        case ButtonLook::Disabled: return scaled(colour, 0.6f, 0.5f);
    }
    return colour;
}

void UiRenderer::drawButton(const CanvasRect& rect, Color colour, ButtonLook look) {
    const Color face = buttonColour(colour, look);
    drawPanel(rect, face);
    // A darker lower edge that vanishes while pressed, so a press reads as the button sinking in.
    if (look != ButtonLook::Pressed) {
        // The edge is 12% of the height, up to 4 units: 2.4 on a button 20 high, 4 on one 50 high.
        const float lip = std::min(4.0f, rect.height * 0.12f);
        solidQuad(rect.x, rect.y, rect.right(), rect.y + lip, scaled(face, 0.65f));
    }
}

float UiRenderer::sliderFraction(float value, float minValue, float maxValue) {
    // An empty or reversed range counts as 0, which also avoids dividing by zero.
    if (maxValue <= minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UiRenderer::drawSlider(const CanvasRect& rect, float value, float minValue, float maxValue, bool interactable,
                            const SliderLook& look) {
    const float fraction = sliderFraction(value, minValue, maxValue);
    drawPanel(rect, look.track);
    if (fraction > 0) solidQuad(rect.x, rect.y, rect.x + rect.width * fraction, rect.top(), look.fill);
    if (!interactable) return;
    // On a track 20 high the handle is 12 wide and reaches 5 above and below. It is centred on the
    // end of the fill, so at either limit half of it lies outside the track.
    const float handleWidth = std::max(8.0f, rect.height * 0.6f);
    const float centre = rect.x + rect.width * fraction;
    solidQuad(centre - handleWidth * 0.5f, rect.y - rect.height * 0.25f, centre + handleWidth * 0.5f,
              rect.top() + rect.height * 0.25f, look.handle);
}

CanvasRect UiRenderer::drawText(const CanvasRect& rect, std::string_view text, int fontSize, Color colour,
                                engine::TextAlignment alignment, Color outline) {
    if (text.empty() || fontSize <= 0) return {};
    const float scale = uiLayout_.scale();
    // Glyphs are laid out at their size on the window: a font size of 20 at scale 1.5 becomes 30
    // pixels, and tiny results are raised to 4.
    const int pixelSize = std::max(4, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    layout_.layOut(atlas_, text, pixelSize, rect.width * scale, rect.height * scale, alignment);
    // Glyphs land on whole window pixels, so text stays sharp at every window size.
    const float originX = std::round(rect.x * scale), originTop = std::round(rect.top() * scale);
    if (outline.a > 0) {
        // Copies of the glyphs all round, so the letters read on the sky and the road alike.
        const float width = std::max(1.0f, std::round(static_cast<float>(pixelSize) / 14.0f));
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                glyphs(originX + static_cast<float>(dx) * width, originTop + static_cast<float>(dy) * width, outline);
            }
        }
    } else if (0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b > 0.45f) {
        // Light text gets a soft shadow below and to the right, so it stays readable over a bright
        // or busy scene (lane marks, sky) as well as on its own panel.
        const float offset = std::max(1.0f, std::round(static_cast<float>(pixelSize) / 18.0f));
        glyphs(originX + offset, originTop - offset, Color{0, 0, 0, 0.6f * colour.a});
    }
    glyphs(originX, originTop, colour);
    return inkRect(originX, originTop);
}

// Covers the glyph boxes without outline or shadow. Their y runs down from the text's top while
// canvas y runs up: at scale 2 with an origin of (100, 200), glyphs from 4 to 44 across and 6 to
// 26 down give x 52, y 87, width 20 and height 10.
CanvasRect UiRenderer::inkRect(float originX, float originTop) const {
    const auto& quads = layout_.quads();
    if (quads.empty()) return {};
    float left = quads.front().left, right = quads.front().right, top = quads.front().top, bottom = quads.front().bottom;
    for (const GlyphQuad& q : quads) {
        left = std::min(left, q.left);
        right = std::max(right, q.right);
        top = std::min(top, q.top);
        bottom = std::max(bottom, q.bottom);
    }
    const float scale = uiLayout_.scale();
    return {(originX + left) / scale, (originTop - bottom) / scale, (right - left) / scale, (bottom - top) / scale};
}

// Takes pixel positions and divides them by the scale, because quad() expects canvas units.
// drawText() calls this several times for one layout, with shifted origins for the outline or
// shadow.
void UiRenderer::glyphs(float originX, float originTop, Color colour) {
    const float scale = uiLayout_.scale();
    const float texel = 1.0f / static_cast<float>(atlas_.size());
    for (const GlyphQuad& q : layout_.quads()) {
        // Atlas rows run downwards, so the glyph's bottom edge is its last atlas row.
        quad({(originX + q.left) / scale, (originTop - q.bottom) / scale, (originX + q.right) / scale,
              (originTop - q.top) / scale},
             {static_cast<float>(q.atlasX) * texel, static_cast<float>(q.atlasY + q.height) * texel,
              static_cast<float>(q.atlasX + q.width) * texel, static_cast<float>(q.atlasY) * texel},
             colour);
    }
}

// Needs the atlas texture bound, as flush() has done. The end row is exclusive: a first of 10 and
// an end of 14 send four full-width rows, read from byte 10 times the atlas size.
void UiRenderer::uploadAtlas() {
    int first = 0, end = 0;
    if (!atlas_.takeDirtyRows(first, end)) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas_.size(), end - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels().data() + static_cast<std::size_t>(first) * static_cast<std::size_t>(atlas_.size()));
}

void UiRenderer::flush() {
    if (vertices_.empty()) return;
    // The UI covers the scene in drawing order, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, uiLayout_.screen().width, uiLayout_.screen().height);
    shader_.use();
    const CanvasPoint size = uiLayout_.canvasSize();
    glUniform2f(canvasSizeUniform_, size.x, size.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    uploadAtlas();
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Depth writes come back on because a later depth clear obeys this mask too. Depth testing and
    // face culling stay off on return.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    vertices_.clear();
}

void UiRenderer::end() { flush(); }

}  // namespace desktop
