/*
 * Runs three staggered explosions in a real engine scene and checks the pictures and particle
 * counts they leave. Game time moves only through advance(); draw() gathers the scene as it
 * stands, draws the solid items, then the particles over them, and reads the result back. Pictures
 * of the empty road are taken first and serve as the baseline for how much light the fire adds.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "WindowFixture.hpp"
#include "desktop/ParticleRenderer.hpp"
#include "desktop/Renderer.hpp"
#include "desktop/SceneView.hpp"
#include "desktop/Screenshot.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/scene/ParticleBurst.hpp"

using namespace desktop;
using engine::Vec3;

namespace {

/// Three explosions on a road, each shown a moment after the one before, drawn as the game draws.
class Explosions : public WindowFixture, protected EngineFixture {
protected:
    void SetUp() override {
        openWindow(1280, 720);
        // Without a usable window the renderers must not be built, so set-up ends here and they
        // stay empty.
        if (setUpStopped()) return;
        renderer.emplace();
        particleRenderer.emplace();
        engine::Object& camera = engine().createObject("camera");
        camera.setTag("MainCamera");
        camera.transform().setLocalPosition({0, 4, -14});
        // The direction is target minus position, here (0, -1.5, 20): ahead and slightly down. The
        // position must match the one set above.
        camera.transform().setLocalRotation(engine::Quat::lookRotation(Vec3{0, 2.5f, 6} - Vec3{0, 4, -14}));
        camera.addComponent<engine::Camera>();
        engine::Object& road = engine().createObject("road");
        road.transform().setLocalPosition({0, 0, 30});
        auto& asphalt = road.addComponent<engine::Mesh>();
        asphalt.shape = engine::MeshShape::Plane;
        asphalt.size = {14, 1, 100};
        asphalt.color = {0.22f, 0.22f, 0.24f, 1};
    }

    /// An explosion at `x` like the game's (assets/templates/ExplosionEffect.json): fire, smoke and debris.
    engine::Object& explosion(float x) {
        engine::Object& root = engine().createObject("explosion");
        root.transform().setLocalPosition({x, 0.5f, 6});
        // Each kind of particle gets an object of its own under the root, so its position is
        // relative to the explosion: 0.5 + 0.8 puts it 1.3 above the road.
        const auto burst = [&](engine::ParticleKind kind, int count, float lifetime, float speed, float size, float rise) {
            engine::Object& part = engine().createObject("part");
            part.setParent(&root);
            part.transform().setLocalPosition({0, 0.8f, 0});
            auto& b = part.addComponent<engine::ParticleBurst>();
            b.kind = kind, b.count = count, b.lifetime = lifetime, b.speed = speed, b.size = size, b.rise = rise;
            b.landing = 1.25f;
            // Fire fades to an alpha of 0, while smoke still has 0.45 at its end. Debris keeps the
            // component's own colours.
            if (kind == engine::ParticleKind::Fire) b.color = {1, 0.7f, 0.3f, 0.6f}, b.endColor = {0.85f, 0.18f, 0.03f, 0};
            if (kind == engine::ParticleKind::Smoke) b.color = {0.25f, 0.23f, 0.22f, 0.8f}, b.endColor = {0.5f, 0.49f, 0.48f, 0.45f};
        };
        burst(engine::ParticleKind::Fire, 40, 1.1f, 11, 3.0f, 3);
        burst(engine::ParticleKind::Smoke, 24, 1.9f, 8, 4.0f, 3);
        burst(engine::ParticleKind::Debris, 16, 1.9f, 13, 0.35f, -14);
        return root;
    }

    /// Game time goes on by `seconds`, a frame at a time.
    void advance(float seconds) {
        // The small margin absorbs rounding in the summed t. For 0.2 the frames start at 0, 0.05,
        // 0.1 and 0.15; without it a sum just under 0.2 would add a fifth.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine().frame(0.05f);
    }

    Picture draw(const SceneLighting& lighting) {
        // Camera, items and particles below all come from this gather, so it has to precede them.
        view.gather(engine());
        renderer->draw(view.camera(), lighting, view.items(), {}, window->width(), window->height());
        particleRenderer->draw(view.camera(), lighting, view.particles(), window->width(), window->height());
        return Screenshot::readBackBuffer(window->width(), window->height());
    }

    std::optional<Renderer> renderer;
    std::optional<ParticleRenderer> particleRenderer;
    SceneView view;
};

// Counts pixels whose three channels together rose by more than `by`; darker ones, as under smoke,
// do not count. With 90, a sum going from 150 to 240 is left out and 241 counts. Both pictures
// must be the same size.
int brighter(const Picture& with, const Picture& without, int by) {
    int count = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const std::uint8_t *a = with.pixel(x, y), *b = without.pixel(x, y);
            if (a[0] + a[1] + a[2] > b[0] + b[1] + b[2] + by) ++count;
        }
    return count;
}

}  // namespace

// Fire adds light to what is behind it, by day and by night, and the whole burst is gone by the
// time its object is switched off (2 s); the pictures show one 0.2, 0.6 and 1.2 s after it began.
TEST_F(Explosions, FireAddsLightAndTheBurstIsGoneWithItsObject) {
    SceneLighting day, night;
    night.sunColour = {0.1f, 0.1f, 0.15f, 1};
    night.ambientSky = {0.12f, 0.13f, 0.18f, 1};
    night.horizonColour = {0.05f, 0.06f, 0.1f, 1};
    night.zenithColour = {0.02f, 0.02f, 0.05f, 1};
    // Taken before any explosion exists, or the fire would be part of its own baseline.
    const Picture emptyDay = draw(day), emptyNight = draw(night);

    // By the time of drawing this one is 0.6 + 0.4 + 0.2 = 1.2 s old, the middle one 0.6 and the
    // right one 0.2.
    explosion(-8);
    advance(0.6f);
    explosion(0);
    advance(0.4f);
    explosion(8);
    advance(0.2f);
    // Each lighting is paired with its own baseline, and no time passes between the two pictures,
    // so day and night show the same moment.
    for (const auto& [lighting, empty, name] :
         {std::tuple{day, emptyDay, "explosion-day"}, std::tuple{night, emptyNight, "explosion-night"}}) {
        const Picture picture = draw(lighting);
        std::string problem;
        EXPECT_TRUE(Screenshot::writePng(screenshotPath(name), picture, problem)) << problem;
        EXPECT_GT(brighter(picture, empty, 90), 5000) << name << ": the fire adds too little light";
    }
    advance(0.9f);  // the first burst is 2.1 s old, the others 1.5 and 1.1
    view.gather(engine());
    EXPECT_GT(view.particles().size(), 0u) << "the later bursts still smoke";
    // Now the bursts are 3.0, 2.4 and 2.0 s old, all past the longest lifetime of 1.9.
    advance(0.9f);
    // The view still holds the previous gather, so it has to be refreshed before counting.
    view.gather(engine());
    EXPECT_EQ(view.particles().size(), 0u) << "nothing is left 2 s after the last burst began";
    EXPECT_EQ(view.items().size(), 1u) << "only the road: every chip of debris is gone";
}
