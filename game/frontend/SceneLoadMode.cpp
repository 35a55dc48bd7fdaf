#include "game/frontend/SceneLoadMode.hpp"

#include "engine/Engine.hpp"
#include "game/frontend/LevelCatalogue.hpp"

namespace game {

void playFromAttractScene(engine::Engine& engine, SceneLoadMode mode) {
    // The engine keeps one scene at a time, so a load beside the attract scene replaces it as well.
    if (mode == SceneLoadMode::Additive) engine.log().debug("attract scene: scene 1 replaces this scene");
    // Scene 1 is level 1's scene. Loaded without a level button, it would start with whatever the
    // shared match state last held (at process start a time limit of 0: a game over at once).
    const LevelParameters& first = LevelCatalogue::level(1);
    LevelCatalogue::writeMatchParameters(first);
    engine.loadSceneNow(1);
}

}  // namespace game
