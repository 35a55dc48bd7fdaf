/*
 * Draws small scenes in a real OpenGL window and judges the renderer by the pixels read back and
 * by its counts of meshes and draw calls. WindowFixture supplies the window for the context,
 * shader and window event tests; RendererTest adds a renderer, changeable lighting and helpers
 * that draw and read in one step. Most tests compare two pictures or look at chosen pixels, and
 * one compares with a recorded PNG. The last test opens its own windows to set desktop OpenGL
 * beside OpenGL ES.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WindowFixture.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/Renderer.hpp"
#include "desktop/Screenshot.hpp"
#include "desktop/ShaderProgram.hpp"
#include "desktop/Shaders.hpp"
#include "desktop/UiRenderer.hpp"

using namespace desktop;
using engine::Color;
using engine::MeshShape;
using engine::Quat;
using engine::Vec3;

namespace {

/// Behind and above the middle of the road, looking at where the car stands.
CameraView roadCamera() {
    CameraView view;
    view.position = {0, 3, -8};
    // The target is the point (0, 0.5, 0), so the line of sight drops 2.5 over 8, about 17
    // degrees, and that point lands in the middle of the picture. The lamp test relies on this.
    view.rotation = Quat::lookRotation(Vec3{0, 0.5f, 0} - view.position);
    return view;
}

// Holds a renderer for each test, together with the lighting that a test may change before it
// draws. The renderer is optional because it can be made only once the base set-up has opened a
// window and its context.
class RendererTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (!setUpStopped()) renderer.emplace();
    }

    CameraView camera() const { return roadCamera(); }

    Picture drawAndRead(std::span<const DrawItem> items, std::span<const GlowItem> glows = {}) {
        return drawAndRead(camera(), items, glows);
    }

    // Reads the back buffer straight after drawing and without a swap, since a swap leaves its
    // contents undefined. Each call replaces the previous picture on the buffer, but the Picture
    // returned earlier keeps its own pixels.
    Picture drawAndRead(const CameraView& view, std::span<const DrawItem> items, std::span<const GlowItem> glows = {}) {
        renderer->draw(view, lighting, items, glows, window->width(), window->height());
        return Screenshot::readBackBuffer(window->width(), window->height());
    }

    // The mean of red, green and blue on a scale from 0 to 1, without alpha: 51, 102 and 153 give
    // 306 / 765 = 0.4.
    static float brightness(const Picture& p, int x, int y) {
        const std::uint8_t* px = p.pixel(x, y);
        return (px[0] + px[1] + px[2]) / (3.0f * 255.0f);
    }

    std::optional<Renderer> renderer;
    SceneLighting lighting;
};

// Size is the full extent and position the centre, so a box 1 high rests on the ground at y 0.5.
// An alpha below 1 in the colour makes the item see-through.
DrawItem item(MeshShape shape, Vec3 position, Vec3 size, Color colour, Quat rotation = {}) {
    return {shape, Mat4::placement(position, rotation, size), colour, false};
}

/// A car on a road among a truck and a few shapes, one of them see-through.
std::vector<DrawItem> roadScene() {
    return {
        item(MeshShape::Plane, {0, 0, 60}, {12, 1, 200}, {0.25f, 0.25f, 0.27f, 1}),
        item(MeshShape::Car, {0, 0.75f, 0}, {2, 1.5f, 4.5f}, {0.9f, 0.1f, 0.1f, 1}, Quat::fromEuler({0, 30, 0})),
        item(MeshShape::Truck, {-3.5f, 1.8f, 25}, {2.5f, 3.6f, 10}, {0.1f, 0.3f, 0.9f, 1}),
        item(MeshShape::Box, {4, 0.5f, 6}, {1, 1, 1}, {1, 0.8f, 0.1f, 1}),
        item(MeshShape::Cylinder, {-4, 0.5f, 4}, {0.8f, 1, 0.8f}, {0.2f, 0.8f, 0.3f, 1}),
        item(MeshShape::Sphere, {3, 0.5f, 12}, {1, 1, 1}, {0.8f, 0.3f, 0.8f, 1}),
        item(MeshShape::Box, {-1.5f, 1, 9}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.9f, 0.9f, 0.5f}),
    };
}

/// Its truck's tail lamps.
std::vector<GlowItem> roadSceneGlows() { return {{{-4.5f, 1, 20}, {1, 0.1f, 0.1f, 1}, 1, 0.6f}, {{-2.5f, 1, 20}, {1, 0.1f, 0.1f, 1}, 1, 0.6f}}; }

}  // namespace

TEST_F(WindowFixture, OpensTheOpenGlContextAskedFor) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The environment decides which kind of context the run asks for, so one test covers both and
    // checks only the branch that applies.
    if (WindowSettings::glesFromEnvironment()) {
        EXPECT_TRUE(window->openGlEs());
        EXPECT_FALSE(epoxy_is_desktop_gl());
        EXPECT_THAT(version, ::testing::StartsWith("OpenGL ES 3."));
        // Joins the version into one number for comparing: 3.2 becomes 32, which meets the minimum
        // of 30.
        EXPECT_GE(major * 10 + minor, 30);
        EXPECT_EQ(ShaderProgram::currentDialect(), GlslDialect::Es300);
    } else {
        GLint profile = 0;
        // The profile mask belongs to desktop OpenGL, so it is queried only in this branch.
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
        EXPECT_FALSE(window->openGlEs());
        EXPECT_GE(major * 10 + minor, 33);
        EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
        EXPECT_EQ(ShaderProgram::currentDialect(), GlslDialect::Desktop330);
    }
    EXPECT_EQ(window->width(), width);
    EXPECT_EQ(window->height(), height);
}

TEST_F(WindowFixture, EveryShaderCompilesForDesktopsAndPhones) {
    // An ES context takes ES shaders only; a desktop one takes both where it offers ES 3.0 compatibility.
    const bool desktop = epoxy_is_desktop_gl();
    if (desktop) {
        // The desktop shaders are tried before the possible skip below, so a driver without ES
        // compatibility still has them checked.
        for (const ShaderSource& source : shaders::all) {
            EXPECT_NO_THROW(ShaderProgram program(source, GlslDialect::Desktop330)) << source.name;
        }
    }
    if (desktop && !epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
        GTEST_SKIP() << "this driver cannot compile OpenGL ES 3.0 shaders (no GL_ARB_ES3_compatibility)";
    for (const ShaderSource& source : shaders::all) {
        // Caught inside the loop so that one broken shader does not hide the others; each failure
        // adds its own message.
        try {
            ShaderProgram program(source, GlslDialect::Es300);
        } catch (const ShaderError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(WindowFixture, ACompileErrorNamesTheShaderAndGivesTheLog) {
    // The vertex stage is valid and only the fragment stage uses an undeclared name, so the error
    // must point at the right stage.
    const ShaderSource broken{"broken-example", "void main() { gl_Position = vec4(0.0); }",
                              "out vec4 c; void main() { c = undefinedThing; }"};
    try {
        ShaderProgram program(broken);
        // Reached only if the constructor did not throw, so a compile error that goes unreported
        // fails the test too.
        FAIL() << "a broken fragment shader compiled";
    } catch (const ShaderError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"broken-example\""));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("fragment"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("undefinedThing"));
    }
}

TEST_F(WindowFixture, FocusMinimisingTheSystemsBackgroundAndCloseAreReported) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // Window events carry the id of the window they are meant for, and handle is expected to
    // ignore those of other windows.
    event.window.windowID = SDL_GetWindowID(window->sdlWindow());
    const struct {
        Uint8 windowEvent;
        WindowEvent meaning;
    } windowCases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, WindowEvent::ToBackground}, {SDL_WINDOWEVENT_FOCUS_GAINED, WindowEvent::ToForeground},
        {SDL_WINDOWEVENT_MINIMIZED, WindowEvent::ToBackground},  {SDL_WINDOWEVENT_RESTORED, WindowEvent::ToForeground},
        {SDL_WINDOWEVENT_CLOSE, WindowEvent::CloseRequested},
    };
    for (const auto& [windowEvent, meaning] : windowCases) {
        event.window.event = windowEvent;
        EXPECT_EQ(window->handle(event), meaning) << "window event " << int(windowEvent);
        if (windowEvent == SDL_WINDOWEVENT_FOCUS_LOST || windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED) {
            // Only the two focus events are checked against focused(); what minimising or
            // restoring does to it is left open here.
            EXPECT_EQ(window->focused(), windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED);
        }
    }
    // The event still holds the close request from the last case, so None shows that the id
    // decides, whatever the kind of event.
    event.window.windowID += 100;
    EXPECT_EQ(window->handle(event), WindowEvent::None) << "another window's event";

    // A phone's: its app switched away from and back; they name no window.
    const std::pair<Uint32, WindowEvent> systemCases[] = {
        {SDL_APP_WILLENTERBACKGROUND, WindowEvent::ToBackground},
        {SDL_APP_DIDENTERBACKGROUND, WindowEvent::ToBackground},
        {SDL_APP_DIDENTERFOREGROUND, WindowEvent::ToForeground},
        {SDL_APP_WILLENTERFOREGROUND, WindowEvent::None},
    };
    // Both events on the way out mean ToBackground, so a caller may be told twice for one switch.
    // On the way back only the second, DIDENTERFOREGROUND, counts.
    for (const auto& [type, meaning] : systemCases) {
        SDL_Event system{};
        system.type = type;
        EXPECT_EQ(window->handle(system), meaning) << "event type " << type;
    }
}

TEST_F(RendererTest, DrawsTheSkyAndAColouredCarOnTheRoad) {
    const std::vector<DrawItem> items = roadScene();
    const Picture picture = drawAndRead(items, roadSceneGlows());
    std::string problem;
    // Saved before the colour checks, so a failing run leaves the picture to look at.
    EXPECT_TRUE(Screenshot::writePng(screenshotPath("renderer-scene"), picture, problem)) << problem;

    // The red car sits in the middle of the picture.
    int red = 0;
    for (int y = height / 3; y < height * 2 / 3; ++y) {
        for (int x = width / 3; x < width * 2 / 3; ++x) {
            const std::uint8_t* px = picture.pixel(x, y);
            // Red must be bright and more than three times both green and blue: (200, 40, 40)
            // counts, while the grey road and the yellow box do not.
            if (px[0] > 120 && px[0] > 3 * px[1] && px[0] > 3 * px[2]) ++red;
        }
    }
    // At least a twentieth of the middle ninth of the picture must be red. At 640 by 360 that is
    // 230400 / 9 / 20 = 1280 pixels.
    EXPECT_GT(red, width * height / 9 / 20) << "expected the red car in the middle third";
    // The top is sky (blue over red), the bottom is the grey road.
    const std::uint8_t* sky = picture.pixel(width / 2, 5);
    EXPECT_GT(sky[2], sky[0]);
    const std::uint8_t* road = picture.pixel(width / 2, height - 5);
    // The road's paint is almost neutral, 0.25 red to 0.27 blue, so the two channels should stay
    // close even when tinted by the light.
    EXPECT_NEAR(road[0], road[2], 30);
    EXPECT_LT(road[0], 160);
}

// The renderer's own shapes in sky, sun, fog and lamp light, against a picture taken when they were
// last seen right (tests/desktop/pictures; VELOSTRA_RECORD_PICTURES=1 takes it again). Catches a
// change in what the drawing shows, which the other tests only sample.
TEST_F(RendererTest, ThePrimitivesSceneLooksAsRecorded) {
    // The lighting is set before drawing and differs from the defaults, so this picture depends on
    // these values: changing one calls for a new recording.
    lighting.fogStart = 20;
    lighting.fogEnd = 90;
    lighting.towardsSun = Vec3{-0.3f, 0.25f, 1}.normalized();
    std::vector<DrawItem> items = {
        item(MeshShape::Plane, {0, 0, 60}, {12, 1, 200}, {0.25f, 0.25f, 0.27f, 1}),
        item(MeshShape::Box, {4, 0.5f, 6}, {1, 1, 1}, {1, 0.8f, 0.1f, 1}, Quat::fromEuler({0, 30, 0})),
        item(MeshShape::Cylinder, {-4, 0.5f, 4}, {0.8f, 1, 0.8f}, {0.2f, 0.8f, 0.3f, 1}),
        item(MeshShape::Sphere, {3, 0.5f, 12}, {1, 1, 1}, {0.8f, 0.3f, 0.8f, 1}),
        item(MeshShape::Box, {-1.5f, 1, 9}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.9f, 0.9f, 0.5f}),
        item(MeshShape::Box, {0, 0.6f, 2}, {1.2f, 1.2f, 1.2f}, {1, 0.3f, 0.2f, 1}),
    };
    // Marks the box at z 2, the last one so far. This has to happen before the buildings are
    // added, or back() would be one of them.
    items.back().emissive = true;
    // Buildings fading into the fog down the road, the last ones wholly in it.
    for (int i = 0; i < 12; ++i)
        items.push_back(item(MeshShape::Box, {i % 2 ? 9.0f : -9.0f, 4, 15.0f + 8 * float(i)}, {5, 8, 6}, {0.6f, 0.55f, 0.5f, 1}));
    // The twelfth building stands at z 15 + 8 * 11 = 103, which is 111 from a camera at z -8 and
    // so well past the fog's end at 90.
    const Picture picture = drawAndRead(items, roadSceneGlows());
    std::string problem;
    EXPECT_TRUE(Screenshot::writePng(screenshotPath("renderer-primitives"), picture, problem)) << problem;
    const std::filesystem::path recorded = std::filesystem::path(VELOSTRA_TEST_PICTURES) / "renderer-primitives.png";
    // Only a value beginning with 1 records. The comparison below still runs, but against the file
    // just written, so a recording run shows only that the PNG survives being written and read.
    if (const char* record = std::getenv("VELOSTRA_RECORD_PICTURES"); record && *record == '1') {
        ASSERT_TRUE(Screenshot::writePng(recorded, picture, problem)) << problem;
    }
    const Picture expected = Screenshot::readPng(recorded, problem);
    // These must stop the test, because the loop below reads both pictures at the same
    // coordinates. If the file could not be read, problem says why.
    ASSERT_EQ(expected.width, picture.width) << problem;
    ASSERT_EQ(expected.height, picture.height);
    // OpenGL ES and desktop OpenGL may round a step or two apart.
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t *a = picture.pixel(x, y), *b = expected.pixel(x, y);
            // Adds 1 when the channel furthest apart differs by more than 8: (100, 100, 100)
            // against (100, 108, 100) passes, against (100, 109, 100) it counts. Alpha is not
            // compared.
            differing += std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) > 8;
        }
    }
    // Allows less than one pixel in 500, which is 460 at 640 by 360.
    EXPECT_LT(differing, width * height / 500) << "the picture is not the one recorded; see " << screenshotPath("renderer-primitives");
}

TEST_F(RendererTest, LampGlowsFollowTheirLightsIntensity) {
    const DrawItem road[] = {item(MeshShape::Plane, {0, 0, 20}, {40, 1, 80}, {0.2f, 0.2f, 0.2f, 1})};
    const Vec3 lamp{0, 0.5f, 0};
    // Draws the same road and lamp with only the intensity changed. The lamp sits where the camera
    // looks, so the centre pixel shows its glow.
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
    // Level at height 1, so the horizon runs through the middle of the picture and a box centred
    // at height 1 covers the centre pixel at any distance.
    const CameraView level{{0, 1, 0}, Quat::identity(), 60, 0.3f, 1000};
    const auto colourOfBoxAt = [&](float distance) {
        // The box grows with its distance, 1.25 wide at 5 and 50 wide at 200, so it covers the
        // same part of the view each time. As it is black, the brightness measured comes mostly
        // from the fog.
        const DrawItem box[] = {item(MeshShape::Box, {0, 1, distance}, Vec3{1, 1, 1} * (distance / 4), {0, 0, 0, 1})};
        const Picture p = drawAndRead(level, box);
        return brightness(p, width / 2, height / 2);
    };
    const float near = colourOfBoxAt(5), far = colourOfBoxAt(50), beyond = colourOfBoxAt(200);
    EXPECT_LT(near, 0.2f) << "a black box close by stays dark";
    EXPECT_GT(far, near + 0.2f) << "far away it takes the fog's colour";
    // The same average that brightness() takes, so the two can be compared. At 200 the front of
    // the box stands at 175, far past the fog's end at 60.
    const float horizon = (lighting.horizonColour.r + lighting.horizonColour.g + lighting.horizonColour.b) / 3;
    EXPECT_NEAR(beyond, horizon, 0.05f);
}

// A truck thrown through the camera must not fill the view: inside the near range it thins out and
// is gone at half of it, while the road the camera looks along, and the truck further off, are drawn.
TEST_F(RendererTest, WhatComesCloserThanTheNearRangeIsNotDrawn) {
    // The share of the picture the truck covers, and of its bottom quarter the road covers.
    const auto truckAhead = [&](float ahead, float nearRange) {
        CameraView view{{0, 1, 0}, Quat::identity(), 60, 0.3f, 1000};
        view.nearRange = nearRange;
        // The box is 10 long and centred at ahead + 5, so its front face stands exactly ahead
        // metres before the camera.
        const DrawItem items[] = {item(MeshShape::Plane, {0, 0, 50}, {12, 1, 100}, {0.25f, 0.25f, 0.27f, 1}),
                                  item(MeshShape::Box, {0, 1.8f, ahead + 5}, {2.5f, 3.6f, 10}, {0.1f, 0.3f, 0.9f, 1})};
        const Picture p = drawAndRead(view, items);
        int truck = 0, road = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* px = p.pixel(x, y);
                // Told apart by colour: the truck is strongly blue, the road a dark grey. The
                // limit of 2 * red + 40 keeps the road's slight blue from counting as truck.
                if (px[2] > 2 * px[0] + 40) ++truck;
                else if (y > height * 3 / 4 && std::abs(px[0] - px[2]) < 20 && px[0] < 120) ++road;
            }
        }
        // The road is counted on rows strictly below three quarters of the height, hence the - 1:
        // at 360 rows these are 271 to 359, or 89 rows.
        return std::pair{truck / float(width * height), road / float(width * (height - height * 3 / 4 - 1))};
    };
    constexpr float range = 2.5f;
    // Half of 2.5 is 1.25, so a front face at 0.8 is within the part where nothing of the truck
    // remains.
    const auto [inTheLens, roadBelow] = truckAhead(0.8f, range);
    EXPECT_LT(inTheLens, 0.01f) << "a truck 0.8 m before the camera is drawn";
    EXPECT_GT(roadBelow, 0.5f) << "the road below the camera went with the truck";
    // 1.8 lies between 1.25, where the truck is gone, and 2.5, where it is whole, so part of it
    // must show. The second call, with a range of 0, turns the thinning off and gives the full
    // share to measure against.
    const float thinning = truckAhead(1.8f, range).first, whole = truckAhead(1.8f, 0).first;
    EXPECT_GT(whole, 0.5f) << "the truck 1.8 m ahead does not fill the view to begin with";
    EXPECT_GT(thinning, 0.1f * whole) << "a truck 1.8 m before the camera, inside the near range, is gone at once";
    EXPECT_LT(thinning, 0.8f * whole) << "a truck 1.8 m before the camera does not thin out";
    // Compared exactly, because past the near range not one pixel may be thinned out.
    EXPECT_EQ(truckAhead(4, range).first, truckAhead(4, 0).first) << "a truck beyond the near range is not drawn whole";
}

TEST_F(RendererTest, MeshesOutOfViewAreLeftOutAndRepeatedOnesShareADrawCall) {
    std::vector<DrawItem> inView;
    for (int i = 0; i < 12; ++i)
        inView.push_back(item(MeshShape::Box, {float(i % 4) * 2 - 3, 0.5f, float(i / 4) * 3 + 2}, {1, 1, 1}, {0.9f, 0.5f, 0.1f, 1}));
    // With the twelve boxes before it and the two see-through boxes after it, the car makes 15
    // items in view.
    inView.push_back(item(MeshShape::Car, {0, 0.75f, 0}, {2, 1.5f, 4.5f}, {0.9f, 0.1f, 0.1f, 1}));
    inView.push_back(item(MeshShape::Box, {-2, 0.5f, 1}, {1, 1, 1}, {0.1f, 0.6f, 0.9f, 0.5f}));
    inView.push_back(item(MeshShape::Box, {2, 0.5f, 1}, {1, 1, 1}, {0.1f, 0.9f, 0.6f, 0.5f}));
    std::vector<DrawItem> all = inView;
    for (int i = 0; i < 20; ++i) all.push_back(item(MeshShape::Box, {0, 0.5f, -20.0f - float(i)}, {1, 1, 1}, {1, 1, 1, 1}));
    for (int i = 0; i < 5; ++i) all.push_back(item(MeshShape::Car, {60, 0.75f, float(i) * 5}, {2, 1.5f, 4.5f}, {1, 1, 1, 1}));

    // Drawn first and kept, so that the counts read below belong to the second draw, the one with
    // the hidden items.
    const Picture justInView = drawAndRead(inView);
    const Picture everything = drawAndRead(all);
    const RenderStats& stats = renderer->stats();
    // 15 in view, 20 boxes behind the camera and 5 cars far to the side make 40 given, of which 15
    // are drawn.
    EXPECT_EQ(stats.meshesLoaded, 40);
    EXPECT_EQ(stats.meshesDrawn, 15);
    // Opaque boxes, the car, then the two see-through boxes in a row.
    EXPECT_EQ(stats.meshDrawCalls, 3);
    // Compared byte for byte: leaving items out must not disturb the drawing of the others.
    EXPECT_EQ(everything.rgba, justInView.rgba) << "what the camera cannot see changes nothing on the screen";
}

TEST_F(RendererTest, WhatTheFogHidesWhollyIsLeftOut) {
    lighting.fogStart = 10;
    lighting.fogEnd = 60;
    const CameraView level{{0, 1, 0}, Quat::identity(), 60, 0.3f, 1000};
    // The second box is 8 deep and centred at z 62, so it runs from 58 to 66. Judged by its centre
    // alone it would wrongly vanish, as its front is still short of the fog's end at 60.
    const std::vector<DrawItem> near = {item(MeshShape::Box, {0, 0.5f, 8}, {1, 1, 1}, {0.9f, 0.5f, 0.1f, 1}),
                                        // Its centre past the fog's end, its front short of it.
                                        item(MeshShape::Box, {3, 1, 62}, {4, 4, 8}, {0.1f, 0.5f, 0.9f, 1})};
    const std::vector<GlowItem> nearGlows = {{{-2, 1, 20}, {1, 0.1f, 0.1f, 1}, 1, 0.6f}};
    std::vector<DrawItem> all = near;
    // This box starts at z 73, past the fog's end. The car behind it is see-through, so both kinds
    // of mesh are covered, and the extra glow at z 61 covers the lamps.
    all.push_back(item(MeshShape::Box, {-3, 1, 75}, {4, 4, 4}, {1, 1, 1, 1}));
    all.push_back(item(MeshShape::Car, {0, 0.75f, 300}, {2, 1.5f, 4.5f}, {1, 0, 0, 0.5f}));
    std::vector<GlowItem> allGlows = nearGlows;
    allGlows.push_back({{2, 1, 61}, {1, 1, 1, 1}, 3, 0.6f});

    const Picture nearOnly = drawAndRead(level, near, nearGlows);
    EXPECT_EQ(renderer->stats().meshesDrawn, 2) << "a mesh reaching into the fog's range is drawn";
    const Picture everything = drawAndRead(level, all, allGlows);
    // Still 2, although four meshes were given this time.
    EXPECT_EQ(renderer->stats().meshesDrawn, 2);
    // Nothing wholly in the fog stood against the sky: below the horizon the sky is the fog's colour.
    int differing = 0;
    // The level camera puts the horizon at half the height, and the two rows skipped keep clear of
    // that edge. Above it the sky is not the fog's colour, so a hidden mesh could have shown as an
    // outline there.
    for (int y = height / 2 + 2; y < height; ++y) {
        for (int x = 0; x < width; ++x) differing += std::memcmp(nearOnly.pixel(x, y), everything.pixel(x, y), 3) != 0;
    }
    EXPECT_EQ(differing, 0) << "leaving out what the fog hides changes nothing below the horizon";
}

TEST_F(RendererTest, TheOrderOfOpaqueMeshesChangesNothingOnTheScreen) {
    // Drawn nearest first whatever the order given: the same picture either way.
    std::vector<DrawItem> items = roadScene();
    // See-through items are blended in the order given, so they would make the picture depend on
    // it.
    std::erase_if(items, [](const DrawItem& i) { return i.colour.a < 1; });
    for (int i = 0; i < 8; ++i)
        items.push_back(item(MeshShape::Box, {float(i % 2) * 4 - 2, 0.5f, float(i) * 4 + 3}, {1, 1, 1}, {0.9f, 0.5f, 0.1f, 1}));
    const Picture given = drawAndRead(items);
    // Reversing moves the far items to the front of the list, so a renderer that relied on the
    // given order would get a different input here.
    std::reverse(items.begin(), items.end());
    const Picture reversed = drawAndRead(items);
    EXPECT_EQ(given.rgba, reversed.rgba);
}

TEST_F(RendererTest, MeshesSmallOnTheScreenTakeLighterOnesThatLookTheSame) {
    // Just past the distance where an item spans Renderer::defaultFarDetailShare of the screen's height.
    const CameraView view{{0, 2, 0}, Quat::fromEuler({2, 0, 0}), 60, 0.3f, 1000};
    // An item of radius r at distance d spans r / (d * tan 30) of the height, as the view is 60
    // degrees high. Solving for d gives r times this factor: with a share of 0.1 it would be 1 /
    // (0.577 * 0.1), about 17.3.
    const float smallAt = 1 / (std::tan(30 * std::numbers::pi_v<float> / 180) * Renderer::defaultFarDetailShare);
    const DrawItem road = item(MeshShape::Plane, {0, 0, 100}, {30, 1, 400}, {0.25f, 0.25f, 0.27f, 1});
    const auto placed = [&](MeshShape shape, float x, Vec3 size, Color colour, Vec3 turn) {
        const float radius = size.length() / 2;
        // Half the diagonal is the radius of a ball around the whole item. The factor 1.02 sets it
        // just past the switch, where the lighter mesh shows largest and a difference would be
        // easiest to see.
        return item(shape, {x, size.y / 2, radius * smallAt * 1.02f}, size, colour, Quat::fromEuler(turn));
    };
    std::vector<DrawItem> round = {road};
    for (int i = 0; i < 3; ++i) {
        const float x = float(i) * 2.5f - 2.5f;
        // Turned by 90, 60 and 30 degrees, so both the round side and the flat ends are compared.
        round.push_back(placed(MeshShape::Cylinder, x, {1.4f, 0.6f, 1.4f}, {0.9f, 0.3f, 0.1f, 1}, {0, 0, 90.0f - 30 * float(i)}));
        round.push_back(placed(MeshShape::Sphere, x, {0.8f, 0.8f, 0.8f}, {0.2f, 0.8f, 0.3f, 1}, {}));
    }
    std::vector<DrawItem> vehicles = round;
    for (const MeshShape shape : {MeshShape::Car, MeshShape::Truck, MeshShape::Bus})
        vehicles.push_back(placed(shape, 0, {2, 1.5f, 4.5f}, {0.9f, 0.1f, 0.1f, 1}, {0, 30, 0}));
    // Only the counts matter here. The vehicles are left out of the pixel comparison below, which
    // uses the round shapes alone.
    drawAndRead(view, vehicles);
    // Three cylinders, three spheres and three vehicles.
    EXPECT_EQ(renderer->stats().farMeshesDrawn, 9) << "all but the road";

    // The road alone, which is the first item of the list. It serves as the background for finding
    // the pixels that the shapes cover.
    const Picture bare = drawAndRead(view, std::span(round).first(1));
    const Picture light = drawAndRead(view, round);
    // A share of 0 turns the lighter meshes off, as the count below confirms. This second renderer
    // draws into the same window, which is harmless because the earlier pictures have already been
    // read.
    Renderer fullDetail(0);
    fullDetail.draw(view, lighting, round, {}, window->width(), window->height());
    const Picture full = Screenshot::readBackBuffer(window->width(), window->height());
    EXPECT_EQ(fullDetail.stats().farMeshesDrawn, 0);
    std::string problem;
    EXPECT_TRUE(Screenshot::writePng(screenshotPath("far-meshes-light"), light, problem)) << problem;
    EXPECT_TRUE(Screenshot::writePng(screenshotPath("far-meshes-full"), full, problem)) << problem;
    const auto differs = [](const Picture& a, const Picture& b, int x, int y) {
        const std::uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
        // A wider tolerance than in the recorded picture: the outlines are built from different
        // triangles, so slight changes in shading are expected.
        return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) > 24;
    };
    int shown = 0, differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Counts the pixels where the full shapes stand out from the bare road, which gives
            // the measure for the differences counted next.
            shown += differs(full, bare, x, y);
            differing += differs(light, full, x, y);
        }
    }
    // Without this, shapes too small or out of view would leave nothing worth comparing.
    EXPECT_GT(shown, 100);
    // Their outlines move by a pixel here and there.
    EXPECT_LT(differing, shown / 8) << "small on the screen, the lighter meshes look as the full ones";
}

TEST_F(RendererTest, SeeThroughMeshesKeepTheirOrderAcrossMeshes) {
    // Box, car, box: three runs, since blending depends on the order.
    const DrawItem items[] = {
        item(MeshShape::Box, {0, 0.5f, 4}, {1, 1, 1}, {1, 0, 0, 0.5f}),
        item(MeshShape::Car, {0, 0.75f, 6}, {2, 1.5f, 4.5f}, {0, 1, 0, 0.5f}),
        item(MeshShape::Box, {0, 0.5f, 8}, {1, 1, 1}, {0, 0, 1, 0.5f}),
    };
    // Joining the two boxes would save a call but draw the farther box before the car or the
    // nearer one after it, and change the blended colours.
    drawAndRead(items);
    EXPECT_EQ(renderer->stats().meshDrawCalls, 3);
}

TEST_F(RendererTest, ScreenshotsReadBackAsWritten) {
    const DrawItem box[] = {item(MeshShape::Box, {0, 0.5f, 0}, {3, 3, 3}, {0.1f, 0.9f, 0.2f, 1})};
    // Reads the frame once and keeps it, so the file is compared with the very pixels that were
    // written.
    const Picture picture = drawAndRead(box);
    const auto file = screenshotPath("renderer-readback");
    std::string problem;
    ASSERT_TRUE(Screenshot::writePng(file, picture, problem)) << problem;
    const Picture back = Screenshot::readPng(file, problem);
    // With unequal sizes the byte comparison would mean nothing, and problem tells why a file
    // could not be read.
    ASSERT_EQ(back.width, picture.width) << problem;
    ASSERT_EQ(back.height, picture.height);
    // Alpha is compared too, since rgba holds all four channels.
    EXPECT_EQ(back.rgba, picture.rgba);
    std::set<std::uint32_t> colours;
    // Samples every 97th pixel, four bytes each, starting at a red byte. The three channels are
    // packed into one number so that the set counts distinct colours.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 97)
        colours.insert(picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 10u) << "a rendered scene is not a single colour";
}

// The same scene and UI drawn under desktop OpenGL and under OpenGL ES come out the same to the eye:
// the shaders differ only in their first lines. It opens both contexts itself, so it runs once.
TEST(RenderingUnderBothContexts, DrawsTheSameSceneAndUi) {
    // Stays outside the fixtures, which open a window of their own, and so has to find a font and
    // open each window by itself.
    std::string problem;
    const auto font = FontLocator::find(nullptr, problem);
    if (!font) GTEST_SKIP() << "no Chinese font installed: " << problem;
    constexpr int w = 640, h = 360;
    std::optional<Picture> pictures[2];
    // Desktop first, then ES. The flag is also the index into pictures, so 0 holds the desktop
    // picture and 1 the ES one.
    for (const bool openGlEs : {false, true}) {
        WindowSettings settings;
        settings.width = w;
        settings.height = h;
        settings.vsync = false;
        settings.openGlEs = openGlEs;
        std::unique_ptr<Window> window;
        openTestWindow(settings, window);
        // A null window ends the test here. Past the loop, therefore, both pictures are set and
        // may be dereferenced.
        if (!window) return;
        // Confirms that the context is of the kind asked for; two of the same kind would make the
        // comparison worthless.
        ASSERT_EQ(epoxy_is_desktop_gl(), !openGlEs);
        // The renderer, the atlas and the UI renderer are declared after the window, so they are
        // destroyed before it, while its context still exists.
        Renderer renderer;
        const std::vector<DrawItem> items = roadScene();
        const std::vector<GlowItem> glows = roadSceneGlows();
        renderer.draw(roadCamera(), SceneLighting{}, items, glows, w, h);
        FontAtlas atlas(*font);
        UiRenderer ui(atlas);
        engine::UiLayout layout;
        layout.setScreen({w, h});
        ui.begin(layout);
        // The rectangles are in the layout's units rather than pixels: the bar further down ends
        // at 900 + 300 = 1200 in a window 640 wide, and the layout scales it to fit.
        ui.drawButton({40, 560, 420, 110}, {0.95f, 0.55f, 0.1f, 1}, ButtonLook::Normal);
        ui.drawText({40, 560, 420, 110}, "看广告解锁车辆", 44, {1, 1, 1, 1}, engine::TextAlignment::MiddleCenter);
        ui.drawImage({900, 600, 300, 80}, {0.2f, 0.9f, 0.3f, 0.8f}, engine::FillMethod::Horizontal, 0.6f);
        ui.end();
        // Taken once the UI has ended and while this window is still open, as the window closes at
        // the end of each pass.
        pictures[openGlEs] = Screenshot::readBackBuffer(w, h);
        const auto file = std::filesystem::path(VELOSTRA_SCREENSHOT_DIR) / (openGlEs ? "both-gles.png" : "both-desktop.png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(Screenshot::writePng(file, *pictures[openGlEs], problem)) << problem;
    }
    const Picture& desktop = *pictures[0];
    const Picture& es = *pictures[1];
    // Must hold before the loop, which uses one index for both pictures.
    ASSERT_EQ(desktop.rgba.size(), es.rgba.size());
    // Rounding may differ by a step or two; no pixel may differ by more than a few, and few at all.
    int differing = 0, largest = 0;
    for (std::size_t i = 0; i < desktop.rgba.size(); ++i) {
        // Goes byte by byte, so the limits below are on single channel values, alpha included, and
        // not on pixels.
        const int d = std::abs(desktop.rgba[i] - es.rgba[i]);
        largest = std::max(largest, d);
        differing += d > 2;
    }
    EXPECT_LE(largest, 8) << "a pixel differs visibly between the contexts";
    // 640 * 360 * 4 is 921600 values, so fewer than 921 may differ by more than 2.
    EXPECT_LT(differing, static_cast<int>(desktop.rgba.size() / 1000)) << "more than one value in a thousand differs";
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < es.rgba.size(); i += 4 * 97) colours.insert(es.rgba[i] | es.rgba[i + 1] << 8 | es.rgba[i + 2] << 16);
    // Two blank pictures would match perfectly, so the ES picture must show some variety of its
    // own.
    EXPECT_GT(colours.size(), 10u) << "the ES picture shows no scene";
}
