/*
 * Checks how screen pixels turn into canvas units and how widgets are placed in those units. The
 * first tests drive a bare UiLayout: setScreen comes first, then scale, safe area and conversions
 * are read back. The fixture's test sets the screen on an engine's own layout, builds a small tree
 * of objects and asks placementOf for the resulting rectangles. Canvas rectangles start at their
 * lower left corner, with y running up.
 */
#include <limits>

#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"

using engine::CanvasRect;
using engine::UiLayout;
using engine::UiScreen;
using engine::Vec3;

namespace {

// The tolerance absorbs float rounding and figures cut to three decimals, such as 122.283.
void expectRect(const CanvasRect& actual, const CanvasRect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace

// The reference resolution fits whole in the safe part of every screen: a 16:9 screen shows it
// exactly, a wider one more to the sides, a taller one more above and below, and insets shrink it.
TEST(UiLayout, FitsTheReferenceCanvasInsideTheSafePartOfTheScreen) {
    // The scale is the smaller of safe width / 1280 and height / 720. With 154 pixels off both
    // sides of 1920 x 1080, 1612 / 1280 = 1.259 is below 1080 / 720 = 1.5 and wins: the left inset
    // becomes 154 / 1.259 = 122.283 units and the height 1080 / 1.259 = 857.568.
    const struct {
        const char* name;
        UiScreen screen;
        float scale;
        CanvasRect safe;  // in canvas units; its height is the canvas's
    } cases[] = {
        {"16:9 reference", {1280, 720}, 1, {0, 0, 1280, 720}},
        {"16:9 large", {1920, 1080}, 1.5f, {0, 0, 1280, 720}},
        {"16:9 small", {640, 360}, 0.5f, {0, 0, 1280, 720}},
        {"20:9", {2400, 1080}, 1.5f, {0, 0, 1600, 720}},
        {"4:3", {1024, 768}, 0.8f, {0, 0, 1280, 960}},
        {"20:9, notch on the left", {2400, 1080, 192, 0}, 1.5f, {128, 0, 1472, 720}},
        {"16:9, 8% on both sides", {1920, 1080, 154, 154}, 1612.0f / 1280, {122.283f, 0, 1280, 857.568f}},
        {"4:3, inset on the right", {1024, 768, 0, 82}, 942.0f / 1280, {0, 0, 1280, 1043.567f}},
    };
    for (const auto& c : cases) {
        UiLayout layout;
        layout.setScreen(c.screen);
        EXPECT_FLOAT_EQ(layout.scale(), c.scale) << c.name;
        expectRect(layout.safeArea(), c.safe, c.name);
        // The canvas covers the full screen width, insets included, so it is canvasSize and not
        // safeArea that scales back to the screen's pixels.
        EXPECT_FLOAT_EQ(layout.canvasSize().x * layout.scale(), static_cast<float>(c.screen.width)) << c.name;
        EXPECT_GE(layout.safeArea().width, UiLayout::referenceWidth - 1e-3f) << c.name;
        EXPECT_GE(layout.safeArea().height, UiLayout::referenceHeight - 1e-3f) << c.name;
    }
}

TEST(UiLayout, AScreenWithoutRoomIsTakenAsThePixelsThereAre) {
    UiLayout layout;
    layout.setScreen({0, -5, 40, 40});
    EXPECT_EQ(layout.screen().width, 1);
    EXPECT_EQ(layout.screen().height, 1);
    EXPECT_EQ(layout.screen().safeLeft + layout.screen().safeRight, 0) << "no inset takes the last pixel";
    EXPECT_GT(layout.scale(), 0);
    // The left inset is kept and the right one gives way until one pixel remains: 100 - 80 - 1 =
    // 19.
    layout.setScreen({100, 100, 80, 80});
    EXPECT_EQ(layout.screen().safeLeft, 80);
    EXPECT_EQ(layout.screen().safeRight, 19);
}

TEST(UiLayout, WindowPositionsLandOnTheCanvasWithYUp) {
    UiLayout layout;
    // The scale here is 0.5, so a pixel is two units. Window y runs down from the top: 180 becomes
    // 720 - 180 / 0.5 = 360.
    layout.setScreen({640, 360});
    const auto topLeft = layout.fromWindow(0, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 720);
    const auto middle = layout.fromWindow(320, 180);
    EXPECT_FLOAT_EQ(middle.x, 640);
    EXPECT_FLOAT_EQ(middle.y, 360);
    // toPixels scales without flipping y: 20 units above the bottom become 10 pixels above it.
    const CanvasRect pixels = layout.toPixels({1100, 20, 150, 80});
    expectRect(pixels, {550, 10, 75, 40}, "a bottom-right button in pixels");
}

// Scales from data or code can be anything; a text's size is always one an int holds.
TEST(UiLayout, TextSizesAreRoundedAndKeptWithinTheLargestDrawn) {
    // A negative scale counts by its magnitude, while a negative size gives 0. Infinity and NaN
    // need cases of their own because converting them to int is undefined behaviour.
    const struct {
        int size;
        float scale;
        int expected;
    } cases[] = {
        {24, 1, 24},
        {24, 1.5f, 36},
        {30, 0.25f, 8},  // 7.5 rounds up
        {24, -2, 48},    // mirrored text keeps its size
        {24, 0, 0},
        {-24, 1, 0},
        {24, 1e30f, UiLayout::maxFontSize},
        {2'000'000'000, 2, UiLayout::maxFontSize},
        {24, std::numeric_limits<float>::infinity(), UiLayout::maxFontSize},
        {24, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiLayout::fontSize(c.size, c.scale), c.expected) << c.size << " at scale " << c.scale;
}

class UiPlacementTest : public enginetest::EngineTest {
protected:
    // The offset is the transform's local position; the other values go into the UiRect. By
    // default a widget is centred on its anchor point and does not stretch.
    engine::Object& widget(engine::Object& parent, const char* name, Vec3 anchor, Vec3 offset, Vec3 size,
                           Vec3 pivot = {0.5f, 0.5f, 0}, Vec3 stretch = {}) {
        engine::Object& object = makeObject(name, &parent);
        object.transform().setLocalPosition(offset);
        auto& rect = object.addComponent<engine::UiRect>();
        rect.anchor = anchor;
        rect.size = size;
        rect.pivot = pivot;
        rect.stretch = stretch;
        return object;
    }
};

TEST_F(UiPlacementTest, WidgetsArePlacedByAnchorOffsetSizePivotStretchAndScale) {
    engine().uiLayout().setScreen({2400, 1080, 150, 0});  // canvas 1600 x 720, safe from x = 100
    engine::Object& canvas = makeObject("canvas");
    canvas.addComponent<engine::Canvas>();
    engine::Object& corner = widget(canvas, "corner", {1, 0, 0}, {-110, 70, 0}, {160, 100, 0});
    // The pivot is the point that stays put under scaling: x = 100 + 40 = 140 is the left end, and
    // the width grows from 36 to 36 * 5 = 180.
    engine::Object& bar = widget(canvas, "bar", {0, 1, 0}, {40, -40, 0}, {36, 16, 0}, {0, 0.5f, 0});
    bar.transform().setLocalScale({5, 1, 1});
    // Stretch adds that share of the parent's size to the widget's own, so the width is 1500 - 40
    // = 1460, centred on x = 850.
    engine::Object& band = widget(canvas, "band", {0.5f, 1, 0}, {0, 0, 0}, {-40, 80, 0}, {0.5f, 1, 0}, {1, 0, 0});
    engine::Object& inBand = widget(band, "in band", {0, 0, 0}, {10, 10, 0}, {20, 20, 0}, {0, 0, 0});
    engine::Object& fill = widget(canvas, "fill", {0.5f, 0.5f, 0}, {}, {0, 0, 0}, {0.5f, 0.5f, 0}, {1, 1, 0});
    engine::Object& plain = makeObject("plain", &band);
    plain.transform().setLocalScale({2, 3, 1});
    // The plain object's scale of 2 and 3 applies to offset and size alike: x = 120 + 5 * 2, y =
    // 640 + 5 * 3, and 10 x 10 becomes 20 x 30.
    engine::Object& belowPlain = widget(plain, "below plain", {0, 0, 0}, {5, 5, 0}, {10, 10, 0}, {0, 0, 0});

    const engine::UiLayout& layout = engine().uiLayout();
    expectRect(layout.placementOf(canvas).rect, {100, 0, 1500, 720}, "the canvas spans the safe area");
    expectRect(layout.placementOf(corner).rect, {1600 - 110 - 80, 70 - 50, 160, 100}, "anchored bottom right");
    expectRect(layout.placementOf(bar).rect, {140, 680 - 8, 180, 16}, "scaled on x from its left end");
    expectRect(layout.placementOf(band).rect, {120, 640, 1460, 80}, "stretched across, 20 in from each side");
    expectRect(layout.placementOf(inBand).rect, {130, 650, 20, 20}, "placed on the stretched band");
    expectRect(layout.placementOf(fill).rect, {100, 0, 1500, 720}, "stretched both ways");
    expectRect(layout.placementOf(plain).rect, layout.placementOf(band).rect, "no UiRect: the parent's rectangle");
    expectRect(layout.placementOf(belowPlain).rect, {120 + 10, 640 + 15, 20, 30}, "offset and size at the scale above");
}
