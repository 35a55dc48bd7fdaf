/*
 * Checks that a frame of an unchanging scene, with 50 sounding cars and three labelled canvas
 * items, makes no heap allocation once its caches are filled. The fixture builds the scene once,
 * and drawFrame takes it through gathering, 3D drawing, UI drawing and the audio mirror. The test
 * reads a shared allocation counter before and after one frame, so two earlier frames have to come
 * first.
 */
#include <optional>

#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "UiWindowFixture.hpp"
#include "bench/AllocationCounter.hpp"
#include "desktop/AudioMirror.hpp"
#include "desktop/SceneView.hpp"
#include "desktop/UiView.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"

using namespace desktop;

namespace {

class FrameAllocationTest : public UiWindowFixture, protected EngineFixture {
protected:
    void SetUp() override {
        UiWindowFixture::SetUp();
        // When the base set-up has stopped, the renderer stays empty and no scene is built.
        if (setUpStopped()) return;
        renderer.emplace();
        buildScene();
    }

    void buildScene() {
        engine::Object& camera = engine().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        camera.addComponent<engine::AudioListener>();
        for (int i = 0; i < 50; ++i) {
            engine::Object& car = engine().createObject("car");
            // Five cars to a row, each 4 further on than the last: car 0 stands at x -6, z 10, and
            // car 49 at x 4 * 3 - 6 = 6, z 206.
            car.transform().setLocalPosition({static_cast<float>(i % 5) * 3 - 6, 0.75f, 10.0f + static_cast<float>(i) * 4});
            car.addComponent<engine::Mesh>().shape = engine::MeshShape::Car;
            car.addComponent<engine::Light>().intensity = 1;
            auto& sound = car.addComponent<engine::AudioSource>();
            sound.clip = "engine";
            sound.loop = true;
            sound.spatial = true;
            sound.play();
        }
        engine::Object& canvas = engine().createObject("canvas");
        canvas.addComponent<engine::Canvas>();
        for (const char* label : {"击杀敌人", "看广告解锁车辆", "TIME 120"}) {
            engine::Object& item = engine().createObject(label, &canvas);
            item.addComponent<engine::UiRect>().size = {300, 60, 0};
            item.addComponent<engine::Image>().fillMethod = engine::FillMethod::Radial;
            item.addComponent<engine::Text>().text = label;
        }
    }

    // The order matters: gather fills the lists that draw reads, and the screen size is set before
    // the UI begins with that layout.
    void drawFrame() {
        engine().uiLayout().setScreen({window->width(), window->height()});
        scene.gather(engine());
        renderer->draw(scene.camera(), scene.lighting(), scene.items(), scene.glows(), window->width(), window->height());
        ui->begin(engine().uiLayout());
        view.draw(engine(), *ui, nullptr);
        ui->end();
        audio.update(engine(), true);
    }

    std::optional<Renderer> renderer;
    SceneView scene;
    UiView view;
    AudioDevice device;
    // Built from device, so it must stay declared after it.
    AudioMirror audio{device};
};

}  // namespace

TEST_F(FrameAllocationTest, DrawingAndPlayingAKnownSceneAllocatesNothing) {
    for (const SoundClip& clip : SoundSynth::allClips()) device.addClip(clip);
    const std::size_t beforeProbe = bench::allocationCount;
    // The volatile pointer keeps the compiler from dropping the new and delete pair, which the
    // language otherwise allows. Without this probe, a counter that is not hooked in would stay at
    // 0 and the test would pass for nothing.
    int* volatile probe = new int(1);
    delete probe;
    ASSERT_EQ(bench::allocationCount - beforeProbe, 1u) << "the counting allocator is not in use";
    drawFrame();  // first sight: glyphs, voices and widgets are set up
    drawFrame();
    const std::size_t before = bench::allocationCount;
    drawFrame();
    EXPECT_EQ(bench::allocationCount - before, 0u) << "allocations while drawing a frame of a scene already drawn";
}
