#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "desktop/FontAtlas.hpp"
#include "desktop/ShaderProgram.hpp"
#include "desktop/TextLayout.hpp"
#include "engine/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

namespace desktop {

// The UI is drawn on the engine's canvas.
using engine::CanvasPoint;
using engine::CanvasRect;

enum class ButtonLook { Normal, Hover, Pressed, Disabled };

/// The colours of a slider's parts.
struct SliderLook {
    engine::Color track{0.15f, 0.15f, 0.18f, 0.85f};
    engine::Color fill{0.3f, 0.75f, 0.35f, 1};
    engine::Color handle{0.95f, 0.95f, 0.95f, 1};
};

/// Draws UI on top of the scene in canvas units: panels, partly filled images, buttons in their
/// looks, sliders and text, batched in drawing order into one buffer and drawn at end().
class UiRenderer {
public:
    static constexpr std::size_t maxVertices = 65536;

    /// Throws ShaderError.
    explicit UiRenderer(FontAtlas& atlas);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    /// Starts a picture of the UI laid out by `layout`, on a screen of its size.
    void begin(const engine::UiLayout& layout);
    void drawPanel(const CanvasRect& rect, engine::Color colour);
    /// Horizontal fill grows from the left; radial fill sweeps clockwise from the top.
    void drawImage(const CanvasRect& rect, engine::Color colour, engine::FillMethod fill, float fillAmount);
    void drawButton(const CanvasRect& rect, engine::Color colour, ButtonLook look);
    /// An ellipse filling the rectangle.
    void drawDisc(const CanvasRect& rect, engine::Color colour);
    void drawSlider(const CanvasRect& rect, float value, float minValue, float maxValue, bool interactable,
                    const SliderLook& look = {});
    /// Returns the rectangle the glyphs cover (empty when nothing is drawn).
    /// Draws a text in its rectangle; an `outline` that is not see-through goes round every glyph.
    CanvasRect drawText(const CanvasRect& rect, std::string_view text, int fontSize, engine::Color colour,
                        engine::TextAlignment alignment, engine::Color outline = {0, 0, 0, 0});
    /// Draws everything since begin().
    void end();

    /// A button's colour in a look: a little lighter under the pointer, darker while pressed,
    /// dimmed and half transparent when it cannot be pressed.
    static engine::Color buttonColour(engine::Color colour, ButtonLook look);
    /// Where a slider's value sits along its width, 0 to 1.
    static float sliderFraction(float value, float minValue, float maxValue);

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t colour[4];
    };

    /// Edges of a quad: on the canvas, or its texture coordinates in the atlas.
    struct QuadCorners {
        float left, bottom, right, top;
    };

    void vertex(float x, float y, float u, float v, engine::Color colour);
    /// Two triangles covering `at`, textured from `atlas`.
    void quad(const QuadCorners& at, const QuadCorners& atlas, engine::Color colour);
    void solidQuad(float left, float bottom, float right, float top, engine::Color colour);
    void radialFill(const CanvasRect& rect, engine::Color colour, float fillAmount);
    /// The glyphs of the last laid-out text, its top-left corner at window pixels (x, top).
    void glyphs(float originX, float originTop, engine::Color colour);
    CanvasRect inkRect(float originX, float originTop) const;
    void reserve(std::size_t vertices);
    void flush();
    void uploadAtlas();

    FontAtlas& atlas_;
    ShaderProgram shader_;
    GLint canvasSizeUniform_ = -1;
    GLuint texture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::vector<Vertex> vertices_;
    TextLayout layout_;
    engine::UiLayout uiLayout_;
};

}  // namespace desktop
