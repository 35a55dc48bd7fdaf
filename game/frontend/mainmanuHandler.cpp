#include "game/frontend/mainmanuHandler.hpp"

namespace game {

const engine::ComponentType mainmanuHandler::Type = engine::ComponentType::of<mainmanuHandler>("mainmanuHandler");

void mainmanuHandler::describeSharedFields(engine::FieldVisitor& visit) {
    visit("ismainmanu", ismainmanu);
}

}  // namespace game
