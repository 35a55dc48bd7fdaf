/*
 * Plays a match without a player: launch stores the level's parameters and picks the scene, step
 * presses the briefing's button, and describe prints the result. It keeps no state of its own;
 * what it prints comes from the engine's objects and the game's static fields.
 */
#include "game/GameDemo.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/coinSystem.hpp"
#include "game/frontend/LevelCatalogue.hpp"
#include "game/frontend/levelInfo_pannelScript.hpp"
#include "game/signals/CoreSignals.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

int GameDemo::launch(engine::Engine& engine) {
    const LevelParameters& parameters = LevelCatalogue::level(level);
    LevelCatalogue::writeMatchParameters(parameters);
    return LevelCatalogue::chooseScene(parameters, engine.random());
}

void GameDemo::step(engine::Engine& engine) {
    auto* briefing = engine.findComponent<levelInfo_pannelScript>();
    // The button is pressed on each frame that finds it active, so a hidden or missing briefing
    // simply leaves the match alone.
    if (briefing && briefing->button && briefing->button->activeInHierarchy()) briefing->buttonPressed();
}

void GameDemo::describe(engine::Engine& engine, std::ostream& out) {
    const engine::Object* clock = engine.findPath(coinSystem::timeValuePath);
    // A clock object that is missing or has no Text is printed as "?".
    const auto* clockText = clock ? clock->getComponent<engine::Text>() : nullptr;
    out << "headless demo: " << signals::scoreManager::enemyKilled_value << " of " << signals::scoreManager::totalEnemyKillto_win
        << " enemies destroyed, " << coinSystem::currentNo_ofCoins << " coins, clock at "
        << (clockText ? clockText->text : "?") << (signals::scoreManager::isGamewin ? ", won" : "")
        << (signals::scoreManager::isgameover ? ", game over" : "") << "\n";
    // Without a vehicle in the scene the second line is left out.
    if (const auto* car = engine.findComponent<vehicle::VehicleController>()) {
        const engine::Vec3 p = car->transform().position();
        out << "headless demo: " << car->object().name() << " at " << p.x << " " << p.y << " " << p.z << ", "
            << car->speedKmh() << " km/h\n";
    }
}

}  // namespace game
