/*
 * Switches its object off at start unless ismainmanu is set and isKzCamera is false.
 * mainmanuHandler sets that flag in its own onStart, which has to run first for the camera to
 * stay.
 */
#include "game/frontend/car_mainManu_camera.hpp"

#include "engine/Object.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

const engine::ComponentType car_mainManu_camera::Type =
    engine::ComponentType::of<car_mainManu_camera>("car_mainManu_camera");

void car_mainManu_camera::onStart() {
    if (!signals::mainmanuHandler::ismainmanu || isKzCamera) object().setActive(false);
}

}  // namespace game
