/*
 * Raises the ismainmanu flag that car_mainManu_camera checks at start, and passes the play press,
 * with the scene's load mode, to playFromAttractScene.
 */
#include "game/frontend/mainmanuHandler.hpp"

#include "engine/Component.hpp"

namespace game {

const engine::ComponentType mainmanuHandler::Type = engine::ComponentType::of<mainmanuHandler>(
    "mainmanuHandler", {engine::Method("playClicked", &mainmanuHandler::playClicked)});

void mainmanuHandler::onStart() { ismainmanu = true; }

void mainmanuHandler::playClicked() { playFromAttractScene(engine(), mode); }

}  // namespace game
