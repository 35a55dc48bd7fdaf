#include "game/GameSetup.hpp"

#include "engine/Engine.hpp"
#include "game/core/SharedMatchState.hpp"

namespace game {

void setUpGame(engine::Engine& engine) {
    registerSharedMatchState(engine.sharedFields());
    engine.sharedFields().resetToStartValues();
}

}  // namespace game
