/*
 * Drives a real window's UI through layout, drawing, pointer input, animation and translation. The
 * fixture builds a small canvas in the engine. Drawing a frame makes the view place the widgets
 * and record their hits and texts, and the tests then send pointer events against those hits or
 * read pixels back from the window. A change to a widget therefore needs a new drawFrame before
 * its hits, texts or pixels are checked, and a change to an animator needs an engine frame before
 * that. Positions are in canvas units on a 1280 by 720 canvas with y pointing up, while picture
 * rows run down from the top.
 */
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "UiWindowFixture.hpp"
#include "desktop/Screenshot.hpp"
#include "desktop/UiPointer.hpp"
#include "desktop/UiView.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"

using namespace desktop;
using engine::Vec3;

namespace {

/// A canvas built in code: a button in the bottom right corner whose click plays a sound (so a
/// click can be counted), a health bar scaled on x, and a slider.
class UiViewTest : public UiWindowFixture, protected EngineFixture {
protected:
    // The base goes first because the window and layout come from it. A skip or fatal failure
    // inside it only returns from that function, so this one has to ask whether to go on.
    void SetUp() override {
        UiWindowFixture::SetUp();
        if (setUpStopped()) return;
        // The engine's layout must have the same screen as the fixture's, since widgets are placed
        // with the first and the tests turn canvas units into pixels with the second.
        engine().uiLayout().setScreen(layout.screen());

        engine::Object& canvas = engine().createObject("canvas");
        canvas.addComponent<engine::Canvas>();
        speaker = &engine().createObject("speaker").addComponent<engine::AudioSource>();

        // The anchor is the bottom right corner (1280, 0), and the offset leads from there to the
        // widget's centre at (1170, 70). At 160 by 100 the button spans x 1090 to 1250 and y 20 to
        // 120, which the points used in the tests rely on.
        fire = &widget(canvas, "fire button", {1, 0, 0}, {-110, 70, 0}, {160, 100, 0}).addComponent<engine::Button>();
        fire->object().addComponent<engine::Image>().color = {0.9f, 0.3f, 0.1f, 1};
        auto& label = fire->object().addComponent<engine::Text>();
        label.text = "开火";
        label.fontSize = 30;
        // The binding finds its component and method by name, so these strings must match what the
        // engine knows. The speaker's playCount then serves as the click counter.
        engine::ButtonBinding playSound;
        playSound.target = &speaker->object();
        playSound.component = "AudioSource";
        playSound.method = "Play";
        fire->onClick.push_back(playSound);

        // With its pivot at the left middle, the bar hangs from (40, 680) and scaling moves only
        // its right end: 36 times 5 is 180, so it reaches x = 220.
        engine::Object& bar = widget(canvas, "health", {0, 1, 0}, {40, -40, 0}, {36, 16, 0});
        bar.getComponent<engine::UiRect>()->pivot = {0, 0.5f, 0};
        bar.transform().setLocalScale({5, 1, 1});
        bar.addComponent<engine::Image>().color = {0.2f, 0.85f, 0.3f, 1};

        // Centred at (640, 360) and 400 wide, the slider runs from x 440 to 840, so its value of
        // 0.5 lies at x = 640.
        slider = &widget(canvas, "volume", {0.5f, 0.5f, 0}, {0, 0, 0}, {400, 30, 0}).addComponent<engine::Slider>();
        slider->value = 0.5f;
    }

    // The offset is the object's local position, measured from the anchor point to the pivot. The
    // pivot is the widget's centre unless a test sets another.
    engine::Object& widget(engine::Object& parent, const char* name, Vec3 anchor, Vec3 offset, Vec3 size) {
        engine::Object& object = engine().createObject(name, &parent);
        object.transform().setLocalPosition(offset);
        auto& rect = object.addComponent<engine::UiRect>();
        rect.anchor = anchor;
        rect.size = size;
        return object;
    }

    // The hovered button is passed in from the pointer, so a hover shows only in the frame drawn
    // after the move.
    void drawFrame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->begin(engine().uiLayout());
        view.draw(engine(), *ui, pointer.hovered());
        ui->end();
    }

    // Reads the hits of the last drawn frame. A hit may have neither button nor slider, as a plain
    // image that blocks presses does, hence the null checks. Having no hit throws, which
    // googletest reports as a failure; its ASSERT macros cannot be used in a function that returns
    // a value.
    const UiHit& hitOf(const engine::Object& object) const {
        for (const UiHit& hit : view.hits())
            if ((hit.button && &hit.button->object() == &object) || (hit.slider && &hit.slider->object() == &object))
                return hit;
        throw std::runtime_error("no hit for " + object.name());
    }

    UiView view;
    UiPointer pointer;
    // These point at components that belong to engine objects and are set in SetUp.
    engine::AudioSource* speaker = nullptr;
    engine::Button* fire = nullptr;
    engine::Slider* slider = nullptr;
};

}  // namespace

TEST_F(UiViewTest, WidgetsArePlacedByAnchorOffsetSizePivotAndScale) {
    drawFrame();
    const CanvasRect button = hitOf(fire->object()).rect;
    EXPECT_FLOAT_EQ(button.x, 1280 - 110 - 80);
    EXPECT_FLOAT_EQ(button.y, 70 - 50);
    EXPECT_FLOAT_EQ(button.width, 160);
    ASSERT_EQ(view.texts().size(), 1u);
    EXPECT_FLOAT_EQ(view.texts().front().rect.x, button.x) << "a button's label fills the button";

    // The health bar grows to the right from its left end as its x scale grows.
    const Picture p = Screenshot::readBackBuffer(window->width(), window->height());
    std::string problem;
    EXPECT_TRUE(Screenshot::writePng(screenshotPath("ui-view"), p, problem)) << problem;
    const float s = layout.scale();
    // The bar's middle is 40 below the canvas top, so the row is 40 times the scale with no flip.
    // The samples at 45 and 210 fall inside the bar, which spans 40 to 220, and 230 falls on the
    // black background.
    const auto green = [&](float canvasX) { return p.pixel(static_cast<int>(canvasX * s), static_cast<int>(40 * s))[1]; };
    EXPECT_GT(green(45), 150);
    EXPECT_GT(green(210), 150) << "36 wide at scale 5 reaches x = 220";
    EXPECT_LT(green(230), 50);
}

TEST_F(UiViewTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    drawFrame();
    // The second point has no widget under it: the slider starts at x 440 and the health bar lies
    // near the top.
    const CanvasPoint onButton{1280 - 110, 70}, elsewhere{200, 200};
    pointer.press(UiPointer::mouse, onButton, view);
    EXPECT_TRUE(fire->pressed());
    EXPECT_EQ(speaker->playCount(), 0u) << "the click comes on release";
    pointer.release(UiPointer::mouse, onButton, view);
    EXPECT_FALSE(fire->pressed());
    EXPECT_EQ(speaker->playCount(), 1u);

    pointer.press(UiPointer::mouse, onButton, view);
    pointer.release(UiPointer::mouse, elsewhere, view);
    EXPECT_EQ(speaker->playCount(), 1u) << "dragged off before letting go: no click";
    EXPECT_FALSE(fire->pressed());

    fire->interactable = false;
    // Drawn again so that the press is tried against hits made after the button was disabled.
    drawFrame();
    pointer.press(UiPointer::mouse, onButton, view);
    pointer.release(UiPointer::mouse, onButton, view);
    EXPECT_EQ(speaker->playCount(), 1u) << "a disabled button does nothing";
}

TEST_F(UiViewTest, TwoFingersHoldTwoControlsAtOnce) {
    drawFrame();
    pointer.press(11, {1280 - 110, 70}, view);
    // The numbers 11 and 12 stand for two fingers, each tracked by its own id. Moving the second
    // to x = 740 gives (740 - 440) / 400 = 0.75.
    pointer.press(12, {640, 360}, view);  // the slider, at its middle
    pointer.move(12, {640 + 100, 360}, view);
    EXPECT_TRUE(fire->pressed()) << "the first finger still holds the button";
    EXPECT_NEAR(slider->value, 0.75f, 1e-4);
    pointer.release(12, {740, 360}, view);
    EXPECT_TRUE(fire->pressed());
    // Lets go of whatever is still held without a click, unlike a release over the button.
    pointer.cancelAll();
    EXPECT_FALSE(fire->pressed());
    EXPECT_EQ(speaker->playCount(), 0u) << "cancelled, not clicked";
}

// A button two fingers hold stays down until the last lets go, and clicks once; a finger that slides
// off its button lets it go there and then, and presses nothing it slides over on its way.
TEST_F(UiViewTest, AButtonIsLetGoByItsLastFingerOrWhenAFingerSlidesOff) {
    drawFrame();
    // The second point is straight above the first at y 300, well clear of the button's top edge
    // at 120.
    const CanvasPoint onButton{1280 - 110, 70}, offButton{1280 - 110, 300};
    pointer.press(21, onButton, view);
    pointer.press(22, onButton, view);
    pointer.release(21, onButton, view);
    EXPECT_TRUE(fire->pressed()) << "the second finger still holds it";
    EXPECT_EQ(speaker->playCount(), 0u);
    pointer.release(22, onButton, view);
    EXPECT_FALSE(fire->pressed());
    EXPECT_EQ(speaker->playCount(), 1u) << "two fingers, one click";

    pointer.press(23, onButton, view);
    pointer.move(23, offButton, view);
    EXPECT_FALSE(fire->pressed()) << "slid off, let go";
    pointer.move(23, onButton, view);
    EXPECT_FALSE(fire->pressed()) << "sliding back on presses nothing";
    pointer.release(23, onButton, view);
    EXPECT_EQ(speaker->playCount(), 1u) << "no click for a finger that slid off";

    pointer.press(24, {640, 360}, view);  // a slider keeps its finger wherever it slides
    // Only x sets the value. At y 500 the finger is far above the slider, whose top is at 375, yet
    // x = 740 still gives 0.75.
    pointer.move(24, {640 + 100, 500}, view);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4);
    pointer.release(24, {740, 500}, view);
}

// A scale from data or code can be anything; the text is drawn at the largest size there is, its
// size always one an int holds (the sanitizer build stops at a conversion out of range).
TEST_F(UiViewTest, ATextScaledBeyondAnyScreenIsDrawnAtTheLargestSize) {
    engine::Object& huge = widget(*engine().findPath("canvas"), "huge", {0.5f, 0.5f, 0}, {0, 0, 0}, {200, 40, 0});
    // Only the y scale is huge, and it alone is enough to push the font size to the limit.
    huge.transform().setLocalScale({1, 1e30f, 1});
    huge.addComponent<engine::Text>().text = "BIG";
    drawFrame();
    // Searched by object because the fire button's label is in the list as well.
    const auto placed = std::find_if(view.texts().begin(), view.texts().end(),
                                     [&](const PlacedText& text) { return &text.text->object() == &huge; });
    ASSERT_NE(placed, view.texts().end());
    EXPECT_EQ(placed->fontSize, engine::UiLayout::maxFontSize);
}

TEST_F(UiViewTest, TheMouseOverAButtonLightensIt) {
    drawFrame();
    // Samples (1100, 100), inside the button near its left edge and away from its centred label.
    // Blue is the weakest channel of the button's colour, at 0.1, so it has the most room to rise.
    // The row is flipped because y points up on the canvas but down in the picture.
    const auto buttonColour = [&] {
        const Picture p = Screenshot::readBackBuffer(window->width(), window->height());
        const float s = layout.scale();
        return p.pixel(static_cast<int>((1280 - 180) * s), p.height - 1 - static_cast<int>(100 * s))[2];
    };
    const int normal = buttonColour();
    // The move finds the button in the hits of the frame drawn above; the lighter colour needs the
    // second drawFrame.
    pointer.move(UiPointer::mouse, {1280 - 110, 70}, view);
    EXPECT_EQ(pointer.hovered(), fire);
    drawFrame();
    EXPECT_GT(buttonColour(), normal);
}

// The game changes an image's sprite or an animator's state after the first draw: the next one shows it.
TEST_F(UiViewTest, AChangedSpriteOrAnimatorStateIsSeen) {
    engine::Image& look = *fire->object().getComponent<engine::Image>();
    look.sprite = "circle";
    auto& animator = fire->object().addComponent<engine::Animator>();
    animator.state = "idle";
    // Samples 3 units in from the button's lower left corner at (1090, 20). A sprite that fills
    // the rectangle shows red 0.9 there, about 229 of 255, and a disc leaves the black background.
    const auto cornerRed = [&] {
        const Picture p = Screenshot::readBackBuffer(window->width(), window->height());
        const float s = layout.scale();
        return p.pixel(static_cast<int>((1280 - 190 + 3) * s), p.height - 1 - static_cast<int>((20 + 3) * s))[0];
    };
    const auto takesPresses = [&] {
        for (const UiHit& hit : view.hits())
            if (hit.button == fire) return true;
        return false;
    };
    drawFrame();
    EXPECT_LT(cornerRed(), 50) << "a disc leaves the corners of its rectangle empty";
    EXPECT_TRUE(takesPresses());

    look.sprite = "pedal";
    drawFrame();
    EXPECT_GT(cornerRed(), 150) << "a pedal fills its rectangle";

    animator.state = "open left";
    // The new state takes effect when the engine runs a frame, so drawing alone would not be
    // enough. One frame of the slide already has to remove the button's hit.
    engine().frame(1.0f / 60);
    drawFrame();
    EXPECT_FALSE(takesPresses()) << "a button sliding out takes no presses";
}

// A shutter over the button, as a briefing closes: it blocks the button until its animator plays,
// then slides off to its side and lets presses through from the first frame of the slide.
TEST_F(UiViewTest, AShutterSlidingOutLetsPressesThrough) {
    // With anchor and pivot both at the right edge's middle, the shutter covers x 640 to 1280 over
    // the full height, and so the button. Being created after the button, it lies on top of it.
    engine::Object& shutter = widget(*engine().findPath("canvas"), "shutter", {1, 0.5f, 0}, {0, 0, 0}, {640, 720, 0});
    shutter.getComponent<engine::UiRect>()->pivot = {1, 0.5f, 0};
    shutter.addComponent<engine::Image>().color = {1, 1, 1, 0.5f};
    auto& animator = shutter.addComponent<engine::Animator>();
    animator.state = "open right";
    // While disabled, the animator does not play its state, which keeps the shutter closed until
    // the test enables it.
    animator.setEnabled(false);
    const auto frame = [&] { engine().frame(1.0f / 60); };
    // Samples x = 900, 200 below the top, where only the shutter is drawn: the slider ends at 840.
    // White at half opacity over black gives about 127, hence the limits of 100 and 20.
    const auto shutterShade = [&] {
        const Picture p = Screenshot::readBackBuffer(window->width(), window->height());
        const float s = layout.scale();
        return p.pixel(static_cast<int>(900 * s), static_cast<int>(200 * s))[1];
    };
    frame();
    drawFrame();
    EXPECT_GT(shutterShade(), 100);
    const CanvasPoint onButton{1280 - 110, 70};
    // A hit without a button is the shutter's own image. Having no hit at all would mean that
    // nothing blocks the press.
    ASSERT_NE(view.hitAt(onButton), nullptr);
    EXPECT_EQ(view.hitAt(onButton)->button, nullptr) << "the closed shutter covers the button";

    animator.setEnabled(true);
    frame();
    drawFrame();
    ASSERT_NE(view.hitAt(onButton), nullptr);
    EXPECT_EQ(view.hitAt(onButton)->button, fire) << "a shutter on its way out takes no presses";

    // One frame of the slide has already run, so these steps take it past its full length despite
    // rounding in the sum.
    for (float t = 0; t < UiAnimation::slideOutSeconds; t += 1.0f / 60) frame();
    drawFrame();
    EXPECT_LT(shutterShade(), 20) << "the shutter's half of the screen is clear once the slide is over";
}

// A menu's buttons slide in one after the other each time the menu is shown, on real time (a pause
// stops game time), and end exactly where the layout puts them; on the way they take presses where
// they are drawn.
TEST_F(UiViewTest, AMenusButtonsSlideInOneAfterTheOtherIntoTheirLaidOutPlaces) {
    engine::Object& menu = widget(*engine().findPath("canvas"), "menu", {0.5f, 0.5f, 0}, {0, 0, 0}, {400, 300, 0});
    engine::Button* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The first button sits 60 above the menu's centre and the second 60 below it. Both are
        // laid out at x = 540, since 640 less half of 200 is 540.
        engine::Object& b = widget(menu, i == 0 ? "first" : "second", {0.5f, 0.5f, 0}, {0, 60.0f - 120 * i, 0}, {200, 60, 0});
        buttons[i] = &b.addComponent<engine::Button>();
        b.addComponent<engine::Image>().color = {0.2f, 0.4f, 0.9f, 1};
    }
    drawFrame();
    // Measured before the animator is added, so these are the places the slide has to end at.
    const float laidOut[2] = {hitOf(buttons[0]->object()).rect.x, hitOf(buttons[1]->object()).rect.x};

    auto& animator = menu.addComponent<engine::Animator>();
    animator.state = "buttons slide in left";
    animator.unscaledTime = true;
    animator.restartWhenShown = true;
    // With game time stopped, the buttons can move only because the animator runs on unscaled
    // time.
    engine().setTimeScale(0);
    // The engine steps first and the draw follows, since offset reads the hits of the last draw.
    const auto frame = [&] {
        engine().frame(1.0f / 60);
        drawFrame();
    };
    const auto offset = [&](int i) { return hitOf(buttons[i]->object()).rect.x - laidOut[i]; };
    // The second round shows that the slide starts over: without a restart the buttons would
    // already be in place and the offsets would be 0.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown == 0 ? "first showing" : "shown again");
        menu.setActive(false);
        frame();
        menu.setActive(true);
        frame();
        EXPECT_LT(offset(0), -100) << "the first button starts well to the left";
        EXPECT_LT(offset(1), offset(0)) << "the second starts later, so it is further away";
        // Tested 5 units inside the corner of where the button is drawn now, more than 100 units
        // left of its laid-out place.
        const UiHit* onFirst = view.hitAt({hitOf(buttons[0]->object()).rect.x + 5, hitOf(buttons[0]->object()).rect.y + 5});
        ASSERT_NE(onFirst, nullptr);
        EXPECT_EQ(onFirst->button, buttons[0]) << "a sliding button takes presses where it is drawn";
        // The second button starts one stagger after the first, so both are done after one slide
        // plus one stagger.
        for (float t = 0; t < UiAnimation::slideInSeconds + UiAnimation::slideInStagger; t += 1.0f / 60) frame();
        EXPECT_FLOAT_EQ(offset(0), 0);
        EXPECT_FLOAT_EQ(offset(1), 0);
    }
    engine().setTimeScale(1);
}

TEST_F(UiViewTest, TextsAreDrawnInTheDisplayLanguageWhileTheGamesTextStaysAsItWasWritten) {
    view.useTranslations(Translations::parse(R"({"pairs": [["FIRE", "开火"], ["LEVEL {n}", "第 {n} 关"]]})", "table.json"));
    engine::Text& label = *fire->object().getComponent<engine::Text>();
    // Draws a frame and copies out what the only text on the canvas shows. The count uses EXPECT
    // because the lambda returns a value.
    const auto drawn = [&] {
        drawFrame();
        EXPECT_EQ(view.texts().size(), 1u);
        return std::string(view.texts().front().shown);
    };
    struct Step {
        engine::Language language;
        const char* written;  // by the game; empty: left as it is
        const char* shown;
    };
    // The steps build on one another: an empty entry keeps the label of the step before, so the
    // fifth shows "LEVEL 4" in English without the game writing it again. "88" has no letters and
    // is shown as it is.
    const Step steps[] = {
        {engine::Language::English, "", "FIRE"},  // the label the game wrote in Chinese
        {engine::Language::Chinese, "", "开火"},
        {engine::Language::Chinese, "LEVEL 3", "第 3 关"},
        {engine::Language::Chinese, "LEVEL 4", "第 4 关"},  // same length, new text: looked up again
        {engine::Language::English, "", "LEVEL 4"},
        {engine::Language::English, "88", "88"},
    };
    float chineseWidth = 0, englishWidth = 0;
    for (const Step& step : steps) {
        engine().displayLanguage().shown = step.language;
        if (*step.written) label.text = step.written;
        const std::string before = label.text;
        EXPECT_EQ(drawn(), step.shown);
        EXPECT_EQ(label.text, before) << "the game's text is never changed by drawing it";
        // Holds only in the first two steps, while the label is still "开火". Each stores its ink
        // width under its own language, so one label is measured as "FIRE" and as "开火".
        if (label.text == "开火") (step.language == engine::Language::Chinese ? chineseWidth : englishWidth) = view.texts().front().ink.width;
    }
    // Rules out a width that was not measured: a 0 left over from the start would also differ from
    // the Chinese width and let the next check pass.
    EXPECT_GT(englishWidth, 0);
    EXPECT_NE(englishWidth, chineseWidth) << "the glyphs drawn are those of the translation";
}
