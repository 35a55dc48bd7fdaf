/*
 * Checks how CanvasScaler turns a window size into a UI canvas and window or touch positions into
 * canvas positions. The canvas is 1280 by 720 at that aspect, with y growing upwards, so resize
 * must come before any conversion.
 */
#include <gtest/gtest.h>

#include "desktop/CanvasScaler.hpp"

using desktop::CanvasRect;
using desktop::CanvasScaler;

TEST(CanvasScaler, ScalesTheReferenceCanvasWithTheWindow) {
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1280, 720, 1}, {2560, 1440, 2}, {640, 360, 0.5f}, {1920, 1080, 1.5f}};
    for (const auto& c : cases) {
        CanvasScaler scaler;
        scaler.resize(c.width, c.height);
        EXPECT_FLOAT_EQ(scaler.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(scaler.size().x, 1280) << "same aspect, same canvas";
        EXPECT_FLOAT_EQ(scaler.size().y, 720);
    }
    CanvasScaler wide;
    wide.resize(2560, 720);
    EXPECT_GT(wide.size().x, 1280) << "a wider window shows more canvas";
    EXPECT_LT(wide.size().y, 720 * 1.01f);
}

TEST(CanvasScaler, PointerPositionsLandOnTheCanvasWithYUp) {
    CanvasScaler scaler;
    scaler.resize(640, 360);
    const auto topLeft = scaler.toCanvas(0, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 720);
    // The scale is 0.5, so x is 320 / 0.5 = 640 and y is 720 - 180 / 0.5 = 360.
    const auto middle = scaler.toCanvas(320, 180);
    EXPECT_FLOAT_EQ(middle.x, 640);
    EXPECT_FLOAT_EQ(middle.y, 360);
    // Touches come as fractions of the window, so 1, 1 is its bottom right corner.
    const auto touch = scaler.touchToCanvas(1, 1);
    EXPECT_FLOAT_EQ(touch.x, 1280);
    EXPECT_FLOAT_EQ(touch.y, 0);

    const CanvasRect button{1100, 20, 150, 80};  // bottom right, e.g. a fire button
    // Lands on 1200, 60, inside 1100 to 1250 by 20 to 100. The next point has y 120, above the
    // button, and the last has x 200, left of it.
    EXPECT_TRUE(button.contains(scaler.toCanvas(600, 330)));
    EXPECT_FALSE(button.contains(scaler.toCanvas(600, 300)));
    EXPECT_FALSE(button.contains(scaler.toCanvas(100, 330)));
}
