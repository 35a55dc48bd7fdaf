#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "UiWindowFixture.hpp"
#include "desktop/AudioMirror.hpp"
#include "desktop/SceneView.hpp"
#include "desktop/UiView.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// GCC takes the replaced pair below for a mismatch of new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of this test programme passes here; only those made while counting are counted.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace desktop;

namespace {

class FrameAllocationTest : public UiWindowFixture, protected EngineFixture {
protected:
    void SetUp() override {
        UiWindowFixture::SetUp();
        if (IsSkipped()) return;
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

    void drawFrame() {
        scaler.resize(window->width(), window->height());
        scene.gather(engine());
        renderer->draw(scene.camera(), scene.lighting(), scene.items(), scene.glows(), window->width(), window->height());
        ui->begin(scaler);
        view.draw(engine(), *ui, scaler, nullptr);
        ui->end();
        audio.update(engine(), true);
    }

    std::optional<Renderer> renderer;
    SceneView scene;
    UiView view;
    AudioDevice device;
    AudioMirror audio{device};
};

}  // namespace

TEST_F(FrameAllocationTest, DrawingAndPlayingAKnownSceneAllocatesNothing) {
    for (const SoundClip& clip : SoundSynth::allClips()) device.addClip(clip);
    counting = true;
    int* volatile probe = new int(1);
    delete probe;
    counting = false;
    ASSERT_EQ(allocations.load(), 1) << "the counting allocator is not in use";
    drawFrame();  // first sight: glyphs, voices and widgets are set up
    drawFrame();
    allocations = 0;
    counting = true;
    drawFrame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "allocations while drawing a frame of a scene already drawn";
}
