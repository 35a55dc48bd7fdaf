/*
 * Draws text, fills, buttons and a slider into a real window and checks the pixels that come out.
 * The set-up clears the back buffer and begins the UI pass; a test then draws in canvas units and
 * calls finish, which ends the pass, reads the picture back and saves it as a PNG. The
 * expectations sample that picture, turning canvas points, whose y grows upward, into rows counted
 * from the top.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "UiWindowFixture.hpp"
#include "desktop/Screenshot.hpp"
#include "desktop/UiRenderer.hpp"

using namespace desktop;
using engine::Color;
using engine::FillMethod;
using engine::TextAlignment;

namespace {

class UiTest : public UiWindowFixture {
protected:
    void SetUp() override {
        UiWindowFixture::SetUp();
        // A skip or fatal failure returns only from the base set-up, so without this check the
        // lines below would use a window and renderer that were never made.
        if (setUpStopped()) return;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->begin(layout);
    }

    Picture finish(const std::string& name) {
        ui->end();
        Picture picture = Screenshot::readBackBuffer(window->width(), window->height());
        std::string problem;
        // Not fatal: if the PNG cannot be written the test fails, but the pixel checks still run.
        EXPECT_TRUE(Screenshot::writePng(screenshotPath(name), picture, problem)) << problem;
        return picture;
    }

    /// Window pixel of a canvas point (the picture's rows run from the top).
    const std::uint8_t* at(const Picture& p, float canvasX, float canvasY) const {
        const float s = layout.scale();
        return p.pixel(static_cast<int>(canvasX * s), p.height - 1 - static_cast<int>(canvasY * s));
    }

    /// Count of bright pixels inside a canvas rectangle.
    int brightPixels(const Picture& p, const CanvasRect& r) const {
        const float s = layout.scale();
        int count = 0;
        // The rectangle's top edge gives the first row: at a scale of 0.5, canvas y 500 to 600
        // becomes rows 60 to 109.
        for (int y = static_cast<int>((720 - r.top()) * s); y < static_cast<int>((720 - r.y) * s); ++y)
            for (int x = static_cast<int>(r.x * s); x < static_cast<int>(r.right() * s); ++x)
                count += p.pixel(x, y)[0] > 128;
        return count;
    }

};

}  // namespace

TEST_F(UiTest, ChineseLabelsRenderWhereTheLayoutPutsThem) {
    const CanvasRect label{340, 500, 600, 100}, empty{340, 100, 600, 100};
    ui->drawText(label, "看广告解锁车辆", 48, {1, 1, 1, 1}, TextAlignment::MiddleCenter);
    ui->drawText({340, 380, 600, 80}, "击杀敌人  Velostra 123", 36, {1, 0.85f, 0.2f, 1}, TextAlignment::MiddleCenter);
    const Picture p = finish("ui-chinese-text");
    EXPECT_GT(brightPixels(p, label), 500) << "the label's glyphs are drawn";
    EXPECT_EQ(brightPixels(p, empty), 0) << "nothing where no text was laid out";
    // Seven glyphs of size 48 take about 336 of the 600 units, leaving some 132 free on each side.
    EXPECT_EQ(brightPixels(p, {340, 500, 90, 100}), 0) << "centred: the label's left end is clear";
}

TEST_F(UiTest, HorizontalAndRadialFillsCoverTheirShare) {
    // A quarter of 400 ends the fill at x = 200, between the samples at 180 and 220.
    ui->drawImage({100, 600, 400, 40}, {1, 0, 0, 1}, FillMethod::Horizontal, 0.25f);
    ui->drawImage({700, 200, 300, 300}, {0, 1, 0, 1}, FillMethod::Radial, 0.25f);
    const Picture p = finish("ui-fills");
    EXPECT_GT(at(p, 180, 620)[0], 200) << "inside the first quarter of the bar";
    EXPECT_LT(at(p, 220, 620)[0], 50) << "past the filled quarter";
    // A quarter sweep clockwise from the top covers the upper right of the square, nothing else.
    EXPECT_GT(at(p, 920, 420)[1], 200);
    EXPECT_LT(at(p, 780, 420)[1], 50);
    EXPECT_LT(at(p, 920, 280)[1], 50);
}

TEST_F(UiTest, ButtonLooksDifferForHoverPressAndDisabled) {
    const Color base{0.3f, 0.5f, 0.9f, 1};
    const ButtonLook looks[] = {ButtonLook::Normal, ButtonLook::Hover, ButtonLook::Pressed, ButtonLook::Disabled};
    for (int i = 0; i < 4; ++i) {
        ui->drawButton({100.0f + 280 * i, 300, 240, 100}, base, looks[i]);
        ui->drawText({100.0f + 280 * i, 300, 240, 100}, "开始", 32, {1, 1, 1, 1}, TextAlignment::MiddleCenter);
    }
    ui->drawSlider({100, 150, 500, 24}, 0.7f, 0, 1, true);
    const Picture p = finish("ui-buttons");
    // Sampled 30 units in from each button's left edge and 20 below its top, away from the centred
    // text.
    const int normal = at(p, 130, 380)[2], hover = at(p, 410, 380)[2], pressed = at(p, 690, 380)[2],
              disabled = at(p, 970, 380)[2];
    EXPECT_GT(hover, normal);
    EXPECT_LT(pressed, normal);
    EXPECT_LT(disabled, pressed) << "half transparent over black";
    // The fill ends at 100 + 0.7 * 500 = 450, between the two samples.
    EXPECT_GT(at(p, 300, 162)[1], at(p, 500, 162)[1]) << "the slider is filled up to its value";
}
