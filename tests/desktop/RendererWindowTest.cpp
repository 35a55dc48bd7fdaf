#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WindowFixture.hpp"
#include "desktop/Renderer.hpp"
#include "desktop/Screenshot.hpp"
#include "desktop/ShaderProgram.hpp"
#include "desktop/Shaders.hpp"

using namespace desktop;
using engine::Color;
using engine::MeshShape;
using engine::Quat;
using engine::Vec3;

namespace {

class RendererTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (!IsSkipped()) renderer.emplace();
    }

    CameraView camera() const {
        CameraView view;
        view.position = {0, 3, -8};
        view.rotation = Quat::lookRotation(Vec3{0, 0.5f, 0} - view.position);
        return view;
    }

    Picture drawAndRead(std::span<const DrawItem> items, std::span<const GlowItem> glows = {}) {
        return drawAndRead(camera(), items, glows);
    }

    Picture drawAndRead(const CameraView& view, std::span<const DrawItem> items, std::span<const GlowItem> glows = {}) {
        renderer->draw(view, lighting, items, glows, window->width(), window->height());
        return Screenshot::readBackBuffer(window->width(), window->height());
    }

    static float brightness(const Picture& p, int x, int y) {
        const std::uint8_t* px = p.pixel(x, y);
        return (px[0] + px[1] + px[2]) / (3.0f * 255.0f);
    }

    std::optional<Renderer> renderer;
    SceneLighting lighting;
};

DrawItem item(MeshShape shape, Vec3 position, Vec3 size, Color colour, Quat rotation = {}) {
    return {shape, Mat4::placement(position, rotation, size), colour, false};
}

}  // namespace

TEST_F(WindowFixture, OpensAnOpenGl33CoreContext) {
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_EQ(window->width(), width);
    EXPECT_EQ(window->height(), height);
}

TEST_F(WindowFixture, EveryShaderCompilesForDesktopsAndPhones) {
    for (const ShaderSource& source : shaders::all) {
        EXPECT_NO_THROW(ShaderProgram program(source, GlslDialect::Desktop330)) << source.name;
    }
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
        GTEST_SKIP() << "this driver cannot compile OpenGL ES 3.0 shaders (no GL_ARB_ES3_compatibility)";
    for (const ShaderSource& source : shaders::all) {
        try {
            ShaderProgram program(source, GlslDialect::Es300);
        } catch (const ShaderError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(WindowFixture, ACompileErrorNamesTheShaderAndGivesTheLog) {
    const ShaderSource broken{"broken-example", "void main() { gl_Position = vec4(0.0); }",
                              "out vec4 c; void main() { c = undefinedThing; }"};
    try {
        ShaderProgram program(broken);
        FAIL() << "a broken fragment shader compiled";
    } catch (const ShaderError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"broken-example\""));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("fragment"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("undefinedThing"));
    }
}

TEST_F(WindowFixture, FocusAndCloseEventsAreReported) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window->sdlWindow());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(window->handle(event), WindowEvent::FocusLost);
    EXPECT_FALSE(window->focused());
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(window->handle(event), WindowEvent::FocusGained);
    EXPECT_TRUE(window->focused());
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(window->handle(event), WindowEvent::CloseRequested);
    event.window.windowID += 100;
    EXPECT_EQ(window->handle(event), WindowEvent::None) << "another window's event";
}

TEST_F(RendererTest, DrawsTheSkyAndAColouredCarOnTheRoad) {
    const DrawItem items[] = {
        item(MeshShape::Plane, {0, 0, 60}, {12, 1, 200}, {0.25f, 0.25f, 0.27f, 1}),
        item(MeshShape::Car, {0, 0.75f, 0}, {2, 1.5f, 4.5f}, {0.9f, 0.1f, 0.1f, 1}, Quat::fromEuler({0, 30, 0})),
        item(MeshShape::Truck, {-3.5f, 1.8f, 25}, {2.5f, 3.6f, 10}, {0.1f, 0.3f, 0.9f, 1}),
        item(MeshShape::Box, {4, 0.5f, 6}, {1, 1, 1}, {1, 0.8f, 0.1f, 1}),
        item(MeshShape::Cylinder, {-4, 0.5f, 4}, {0.8f, 1, 0.8f}, {0.2f, 0.8f, 0.3f, 1}),
        item(MeshShape::Sphere, {3, 0.5f, 12}, {1, 1, 1}, {0.8f, 0.3f, 0.8f, 1}),
    };
    const Picture picture = drawAndRead(items);
    std::string problem;
    EXPECT_TRUE(Screenshot::writePng(screenshotPath("renderer-scene"), picture, problem)) << problem;

    // The red car sits in the middle of the picture.
    int red = 0;
    for (int y = height / 3; y < height * 2 / 3; ++y) {
        for (int x = width / 3; x < width * 2 / 3; ++x) {
            const std::uint8_t* px = picture.pixel(x, y);
            if (px[0] > 120 && px[0] > 3 * px[1] && px[0] > 3 * px[2]) ++red;
        }
    }
    EXPECT_GT(red, width * height / 9 / 20) << "expected the red car in the middle third";
    // The top is sky (blue over red), the bottom is the grey road.
    const std::uint8_t* sky = picture.pixel(width / 2, 5);
    EXPECT_GT(sky[2], sky[0]);
    const std::uint8_t* road = picture.pixel(width / 2, height - 5);
    EXPECT_NEAR(road[0], road[2], 30);
    EXPECT_LT(road[0], 160);
}

TEST_F(RendererTest, LampGlowsFollowTheirLightsIntensity) {
    const DrawItem road[] = {item(MeshShape::Plane, {0, 0, 20}, {40, 1, 80}, {0.2f, 0.2f, 0.2f, 1})};
    const Vec3 lamp{0, 0.5f, 0};
    const auto glowAt = [&](float intensity) {
        const GlowItem glows[] = {{lamp, {1, 0.2f, 0.1f, 1}, intensity, 0.8f}};
        const Picture p = drawAndRead(road, glows);
        return brightness(p, width / 2, height / 2);
    };
    const float off = glowAt(0), dim = glowAt(0.3f), bright = glowAt(1.5f);
    EXPECT_LT(off, dim);
    EXPECT_LT(dim, bright);
}

TEST_F(RendererTest, FogFadesFarMeshesIntoTheHorizon) {
    lighting.fogStart = 10;
    lighting.fogEnd = 60;
    const CameraView level{{0, 1, 0}, Quat::identity(), 60, 0.3f, 1000};
    const auto colourOfBoxAt = [&](float distance) {
        const DrawItem box[] = {item(MeshShape::Box, {0, 1, distance}, Vec3{1, 1, 1} * (distance / 4), {0, 0, 0, 1})};
        const Picture p = drawAndRead(level, box);
        return brightness(p, width / 2, height / 2);
    };
    const float near = colourOfBoxAt(5), far = colourOfBoxAt(50), beyond = colourOfBoxAt(200);
    EXPECT_LT(near, 0.2f) << "a black box close by stays dark";
    EXPECT_GT(far, near + 0.2f) << "far away it takes the fog's colour";
    const float horizon = (lighting.horizonColour.r + lighting.horizonColour.g + lighting.horizonColour.b) / 3;
    EXPECT_NEAR(beyond, horizon, 0.05f);
}

TEST_F(RendererTest, MeshesOutOfViewAreLeftOutAndRepeatedOnesShareADrawCall) {
    std::vector<DrawItem> inView;
    for (int i = 0; i < 12; ++i)
        inView.push_back(item(MeshShape::Box, {float(i % 4) * 2 - 3, 0.5f, float(i / 4) * 3 + 2}, {1, 1, 1}, {0.9f, 0.5f, 0.1f, 1}));
    inView.push_back(item(MeshShape::Car, {0, 0.75f, 0}, {2, 1.5f, 4.5f}, {0.9f, 0.1f, 0.1f, 1}));
    inView.push_back(item(MeshShape::Box, {-2, 0.5f, 1}, {1, 1, 1}, {0.1f, 0.6f, 0.9f, 0.5f}));
    inView.push_back(item(MeshShape::Box, {2, 0.5f, 1}, {1, 1, 1}, {0.1f, 0.9f, 0.6f, 0.5f}));
    std::vector<DrawItem> all = inView;
    for (int i = 0; i < 20; ++i) all.push_back(item(MeshShape::Box, {0, 0.5f, -20.0f - float(i)}, {1, 1, 1}, {1, 1, 1, 1}));
    for (int i = 0; i < 5; ++i) all.push_back(item(MeshShape::Car, {60, 0.75f, float(i) * 5}, {2, 1.5f, 4.5f}, {1, 1, 1, 1}));

    const Picture justInView = drawAndRead(inView);
    const Picture everything = drawAndRead(all);
    const RenderStats& stats = renderer->stats();
    EXPECT_EQ(stats.meshesLoaded, 40);
    EXPECT_EQ(stats.meshesDrawn, 15);
    // Opaque boxes, the car, then the two see-through boxes in a row.
    EXPECT_EQ(stats.meshDrawCalls, 3);
    EXPECT_EQ(everything.rgba, justInView.rgba) << "what the camera cannot see changes nothing on the screen";
}

TEST_F(RendererTest, SeeThroughMeshesKeepTheirOrderAcrossMeshes) {
    // Box, car, box: three runs, since blending depends on the order.
    const DrawItem items[] = {
        item(MeshShape::Box, {0, 0.5f, 4}, {1, 1, 1}, {1, 0, 0, 0.5f}),
        item(MeshShape::Car, {0, 0.75f, 6}, {2, 1.5f, 4.5f}, {0, 1, 0, 0.5f}),
        item(MeshShape::Box, {0, 0.5f, 8}, {1, 1, 1}, {0, 0, 1, 0.5f}),
    };
    drawAndRead(items);
    EXPECT_EQ(renderer->stats().meshDrawCalls, 3);
}

TEST_F(RendererTest, ScreenshotsReadBackAsWritten) {
    const DrawItem box[] = {item(MeshShape::Box, {0, 0.5f, 0}, {3, 3, 3}, {0.1f, 0.9f, 0.2f, 1})};
    const Picture picture = drawAndRead(box);
    const auto file = screenshotPath("renderer-readback");
    std::string problem;
    ASSERT_TRUE(Screenshot::writePng(file, picture, problem)) << problem;
    const Picture back = Screenshot::readPng(file, problem);
    ASSERT_EQ(back.width, picture.width) << problem;
    ASSERT_EQ(back.height, picture.height);
    EXPECT_EQ(back.rgba, picture.rgba);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 97)
        colours.insert(picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 10u) << "a rendered scene is not a single colour";
}
