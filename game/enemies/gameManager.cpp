#include "game/enemies/gameManager.hpp"

namespace game {

const engine::ComponentType gameManager::Type = engine::ComponentType::of<gameManager>("gameManager");

void gameManager::describeSharedFields(engine::FieldVisitor& visit) {
    visit("gm_no_enemies", gm_no_enemies);
}

}  // namespace game
