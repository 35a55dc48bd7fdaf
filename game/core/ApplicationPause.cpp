#include "game/core/ApplicationPause.hpp"

#include "engine/Engine.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/core/scoreManager.hpp"

namespace game {

void ApplicationPause::install(engine::Engine& engine) {
    engine.addApplicationPauseListener([&engine](bool paused) {
        if (paused) pauseRunningMatch(engine);
    });
}

void ApplicationPause::pauseRunningMatch(engine::Engine& engine) {
    KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine);
    // An end screen has stopped time for good: a pause menu over it would start time again on resume.
    if (!handler || handler->paused || scoreManager::isGamewin || scoreManager::isgameover) return;
    // A recorded match hears of it as of any other call, so that its replay pauses where it did.
    if (const auto& recording = engine.input().controlWatcher)
        recording(engine::ControlAction::Call, "KZ_GamePlayHandler Paused");
    handler->Paused();
}

}  // namespace game
