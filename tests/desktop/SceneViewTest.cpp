/*
 * Each test puts objects with meshes, lights or cameras into the fixture's engine, has the view
 * gather them, and checks the draw items, glows, lighting and camera that come out. What the view
 * returns belongs to the latest gather, so a change to an object or to the render quality shows
 * after the next call. Gather's own result tells whether a camera was found. The tests that need
 * no camera ignore it and still read items and glows.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "desktop/SceneView.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"

using namespace desktop;
using engine::Vec3;

namespace {

class SceneViewTest : public ::testing::Test, protected EngineFixture {
protected:
    // Before a double colon the word engine means the namespace; in a call it is the fixture's
    // function, so both can stand in one line. The object comes back by reference for the test to
    // scale or switch off afterwards, before it gathers.
    engine::Object& meshObject(const char* name, Vec3 position, Vec3 size, engine::MeshShape shape) {
        engine::Object& object = engine().createObject(name);
        object.transform().setLocalPosition(position);
        auto& mesh = object.addComponent<engine::Mesh>();
        mesh.shape = shape;
        mesh.size = size;
        mesh.color = {0.1f, 0.2f, 0.3f, 1};
        return object;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees what another one
    // gathered.
    SceneView view;
};

}  // namespace

TEST_F(SceneViewTest, ActiveMeshesAreDrawnAtTheirPlacementAndSize) {
    engine::Object& car = meshObject("car", {2, 0.75f, 10}, {2, 1.5f, 4.5f}, engine::MeshShape::Car);
    // The object's scale multiplies the mesh's own size: half of 2, 1.5 and 4.5 is 1, 0.75 and
    // 2.25, and doubled that gives the offsets 2, 1.5 and 4.5 from the centre checked below.
    car.transform().setLocalScale({2, 2, 2});
    // Two ways of not being drawn: here the whole object is inactive, while the parked one stays
    // active and has just its mesh component disabled.
    meshObject("hidden", {0, 0, 0}, {1, 1, 1}, engine::MeshShape::Box).setActive(false);
    engine::Object& parked = meshObject("parked", {0, 0, 0}, {1, 1, 1}, engine::MeshShape::Box);
    parked.getComponent<engine::Mesh>()->setEnabled(false);

    view.gather(engine());
    // This has to be an assertion that ends the test, because front() on an empty list is
    // undefined.
    ASSERT_EQ(view.items().size(), 1u) << "inactive objects and disabled meshes are not drawn";
    const DrawItem& item = view.items().front();
    EXPECT_EQ(item.shape, engine::MeshShape::Car);
    // The unit box's front top corner lands at the car's front top corner, twice its size.
    const Vec3 corner = item.model.transformPoint({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(corner.x, 2 + 2, 1e-4);
    EXPECT_NEAR(corner.y, 0.75f + 1.5f, 1e-4);
    EXPECT_NEAR(corner.z, 10 + 4.5f, 1e-4);
}

TEST_F(SceneViewTest, LampsBecomeGlowsAndTheSunLightsTheScene) {
    engine::Object& sun = engine().createObject("sun");
    sun.transform().setLocalRotation(engine::Quat::fromEuler({90, 0, 0}));  // shining straight down
    auto& sunLight = sun.addComponent<engine::Light>();
    sunLight.kind = engine::LightKind::Directional;
    sunLight.intensity = 0.5f;
    engine::Object& lamp = engine().createObject("brake light");
    lamp.transform().setLocalPosition({1, 0.6f, -2});
    auto& brake = lamp.addComponent<engine::Light>();
    brake.color = {1, 0, 0, 1};
    brake.intensity = 2;

    view.gather(engine());
    // The vector points from the scene to the sun, against the way the light travels: light going
    // down gives a y of +1.
    EXPECT_NEAR(view.lighting().towardsSun.y, 1, 1e-4);
    // The intensity is already multiplied into the colour, so half intensity with the light's
    // default colour gives a red of 0.5.
    EXPECT_FLOAT_EQ(view.lighting().sunColour.r, 0.5f);
    // The sun is not counted as a glow. The lamp's kind is never set, so this also relies on a new
    // light not being directional.
    ASSERT_EQ(view.glows().size(), 1u);
    EXPECT_EQ(view.glows().front().position, (Vec3{1, 0.6f, -2}));
    EXPECT_FLOAT_EQ(view.glows().front().intensity, 2);

    brake.intensity = 0.25f;  // the game dims it: the glow follows on the next frame
    view.gather(engine());
    EXPECT_FLOAT_EQ(view.glows().front().intensity, 0.25f);
}

TEST_F(SceneViewTest, TheMainCameraGivesTheViewAndTheHorizon) {
    EXPECT_FALSE(view.gather(engine())) << "no camera yet";
    engine::Object& other = engine().createObject("mirror camera");
    // The untagged camera is made first and has another field of view, so taking simply the first
    // camera found would give 20 and fail below.
    other.addComponent<engine::Camera>().fieldOfView = 20;
    engine::Object& main = engine().createObject("Main Camera");
    main.setTag("MainCamera");
    main.transform().setLocalPosition({0, 6, -12});
    auto& camera = main.addComponent<engine::Camera>();
    camera.fieldOfView = 70;
    camera.farClip = 200;
    camera.backgroundColor = {0.9f, 0.5f, 0.3f, 1};

    ASSERT_TRUE(view.gather(engine()));
    EXPECT_FLOAT_EQ(view.camera().fieldOfView, 70) << "the camera tagged MainCamera";
    EXPECT_EQ(view.camera().position, (Vec3{0, 6, -12}));
    EXPECT_FLOAT_EQ(view.lighting().horizonColour.r, 0.9f);
    EXPECT_LE(view.lighting().fogEnd, 200) << "fog hides the far clip";
}

TEST_F(SceneViewTest, TheGraphicsOptionsDecideGlowsHalosFlaresAndDrawDistance) {
    engine::Object& sun = engine().createObject("sun");
    sun.transform().setLocalRotation(engine::Quat::fromEuler({-30, 0, 0}));  // a low sun
    sun.addComponent<engine::Light>().kind = engine::LightKind::Directional;
    engine::Object& lamp = engine().createObject("street lamp");
    // The lamp and the sun both lie towards negative z, which is where the camera looks once it is
    // turned by 180 degrees.
    lamp.transform().setLocalPosition({0, 6, -20});
    lamp.addComponent<engine::Light>().intensity = 1.5f;
    engine::Object& camera = engine().createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    // Turned round to face the low sun.
    camera.transform().setLocalRotation(engine::Quat::fromEuler({0, 180, 0}));

    struct Case {
        engine::RenderQuality quality;
        std::size_t glows;
        float fogEnd;
    };
    const float fullFog = 400;
    // The lamp gives one glow, and bloom adds a halo to it, making two. Bloom without lamp glows
    // adds nothing. The flare brings four glows of its own whether or not the lamp glows, hence 1
    // + 4 and 4. Switching lamp glows off also halves the fog distance, from 400 to 200.
    for (const Case c : {Case{{true, false, false}, 1, fullFog}, Case{{true, true, false}, 2, fullFog},
                         Case{{false, true, false}, 0, fullFog / 2}, Case{{true, false, true}, 1 + 4, fullFog},
                         Case{{false, false, true}, 4, fullFog / 2}}) {
        SCOPED_TRACE("glows " + std::to_string(c.quality.lampGlows) + ", bloom " + std::to_string(c.quality.bloom) +
                     ", flare " + std::to_string(c.quality.lensFlare));
        // The quality is written through the reference the engine returns and is read again by
        // each gather, so one view serves all the cases.
        engine().renderQuality() = c.quality;
        ASSERT_TRUE(view.gather(engine()));
        EXPECT_EQ(view.glows().size(), c.glows);
        EXPECT_FLOAT_EQ(view.lighting().fogEnd, c.fogEnd);
    }
    // With the sun behind the camera there is no flare.
    camera.transform().setLocalRotation(engine::Quat::fromEuler({0, 0, 0}));
    // With lamp glows and bloom off, the flare is the one thing that could still add glows, so an
    // empty list shows that it is gone.
    engine().renderQuality() = {false, false, true};
    view.gather(engine());
    EXPECT_TRUE(view.glows().empty());
}
