/*
 * Plays a scene without a window at a fixed time step, with the throttle held, and writes a
 * summary to the given stream. The hooks let the caller launch the game, act before each frame and
 * add to the report. A run that ends early still reports and returns 0; only a scene that fails to
 * load returns 1.
 */
#include "desktop/HeadlessDemo.hpp"

#include <cstdint>

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"

namespace desktop {

int HeadlessDemo::run(engine::Engine& engine, int scene, const Hooks& hooks, std::ostream& out) {
    // The launch hook runs even when a scene is given; its result counts only for a negative
    // `scene`, and without a hook that is scene 1.
    const int launched = hooks.launch ? hooks.launch(engine) : 1;
    if (scene < 0) scene = launched;
    if (!engine.loadSceneNow(scene)) {
        out << "headless demo: scene " << scene << " could not be loaded\n";
        return 1;
    }
    out << "headless demo: " << engine.activeSceneName() << " for " << gameSeconds
        << " s of game time with the gas held\n";
    engine.input().throttle = 1;
    const double start = engine.time();
    std::uint64_t frames = 0;
    // Time scale 0 (a pause, the end of a match) stops game time; the frame count bounds the run.
    const auto frameLimit = static_cast<std::uint64_t>(gameSeconds / frameTime) * 4;
    // The frame limit is four times what the run needs at time scale 1, so slowed time can still
    // finish while stopped time cannot loop forever.
    while (engine.time() - start < gameSeconds && frames < frameLimit && !engine.quitRequested()) {
        if (hooks.beforeEachFrame) hooks.beforeEachFrame(engine);
        engine.frame(frameTime);
        ++frames;
    }
    out << "headless demo: " << frames << " frames, " << engine.time() - start << " s of game time, scene "
        << engine.activeSceneIndex() << " " << engine.activeSceneName() << ", time scale " << engine.timeScale()
        << "\n";
    if (hooks.describe) hooks.describe(engine, out);
    if (const engine::Camera* camera = engine::Camera::main(engine)) {
        const engine::Vec3 p = camera->transform().position();
        out << "headless demo: the main camera ends at " << p.x << " " << p.y << " " << p.z << "\n";
    }
    return 0;
}

}  // namespace desktop
