/*
 * Raises a static flag when its scene starts and passes a play click, with the load mode set in
 * the scene, to playFromAttractScene.
 */
#include "game/frontend/mainmanuHandler.hpp"

#include "engine/Component.hpp"

namespace game {

const engine::ComponentType mainmanuHandler::Type = engine::ComponentType::of<mainmanuHandler>(
    "mainmanuHandler", {engine::Method("playClicked", &mainmanuHandler::playClicked)});

void mainmanuHandler::describeSharedFields(engine::FieldVisitor& visit) { visit("ismainmanu", ismainmanu); }

void mainmanuHandler::onStart() { ismainmanu = true; }

void mainmanuHandler::playClicked() { playFromAttractScene(engine(), mode); }

}  // namespace game
