#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/player/KZ_Viewport.hpp"
#include "tests/game/GameTestEngine.hpp"

namespace {

// The near-miss pop-up stands beside its target where the camera shows it, on whatever screen the UI
// is laid out for: a phone with a notch, whose canvas is wider than the reference and starts right of
// the notch, as well as the 16:9 reference.
TEST(KZ_Viewport, PutsItsWidgetWhereTheCameraShowsTheTargetOnAnyScreen) {
    gametest::GameTestEngine world;
    engine::Engine& engine = world.engine();
    engine::Object& camera = engine.createObject("camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 3, -8});
    const auto& lens = camera.addComponent<engine::Camera>();
    engine::Object& target = engine.createObject("car");
    target.transform().setPosition({1.5f, 0.5f, 12});

    engine::Object& canvas = engine.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    engine::Object& panel = engine.createObject("panel", &canvas);
    panel.transform().setLocalPosition({40, -30, 0});
    panel.transform().setLocalScale({2, 2, 1});
    auto& panelRect = panel.addComponent<engine::UiRect>();
    panelRect.anchor = {0, 1, 0};
    panelRect.size = {300, 200, 0};
    engine::Object& popUp = engine.createObject("pop-up", &panel);
    popUp.addComponent<engine::UiRect>().anchor = {0.25f, 0.75f, 0};
    popUp.addComponent<game::KZ_Viewport>().target = &target;

    for (const engine::UiScreen screen : {engine::UiScreen{1280, 720}, engine::UiScreen{2400, 1080, 192, 0}}) {
        engine.uiLayout().setScreen(screen);
        engine.frame(1.0f / 60);
        const engine::UiLayout& layout = engine.uiLayout();
        const auto shown = lens.worldToScreen(target.transform().position() + engine::Vec3{1, 0, 0},
                                              static_cast<float>(screen.width), static_cast<float>(screen.height));
        ASSERT_TRUE(shown);
        const engine::CanvasRect pixels = layout.toPixels(layout.placementOf(popUp).rect);
        EXPECT_NEAR(pixels.x + pixels.width / 2, shown->x, 0.5f) << screen.width << " x " << screen.height;
        EXPECT_NEAR(pixels.y + pixels.height / 2, shown->y, 0.5f) << screen.width << " x " << screen.height;
    }
}

}  // namespace
