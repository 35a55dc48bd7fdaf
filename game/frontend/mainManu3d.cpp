/*
 * Runs a timed opening: onStart hides the canvas and schedules enableGameobjects, which swaps the
 * splash for the play button and backdrop objects. A play click is handed to playFromAttractScene.
 */
#include "game/frontend/mainManu3d.hpp"

#include "engine/Engine.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

const engine::ComponentType mainManu3d::Type = engine::ComponentType::of<mainManu3d>(
    "mainManu3d", {
        engine::Method("enableGameobjects", &mainManu3d::enableGameobjects),
        engine::Method("playClicked", &mainManu3d::playClicked),
    });

void mainManu3d::describeFields(engine::FieldVisitor& v) {
    v("canvas", canvas);
    v("splashImage", splashImage);
    v("playbutton", playbutton);
    v("gamemanager", gamemanager);
    v("enemy2", enemy2);
    v("enemy3", enemy3);
    v("mode", mode);
}

void mainManu3d::onStart() {
    hide(canvas);
    // The call is made by name, so this text must match the one registered in Type.
    callLater("enableGameobjects", splashSeconds);
}

void mainManu3d::enableGameobjects() {
    show(playbutton);
    show(gamemanager);
    hide(splashImage);
    show(enemy3);
    show(enemy2);
    // Applies to the whole engine: at 0.1, ten real seconds advance the game by one.
    engine().setTimeScale(backdropTimeScale);
}

void mainManu3d::playClicked() { playFromAttractScene(engine(), mode); }

}  // namespace game
