/*
 * Fills in an end screen whenever it is enabled, reading the result from the match's referee and
 * clock. Each text is optional, so screens with different sets of labels can share the component.
 */
#include "game/frontend/MatchSummary.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/coinSystem.hpp"
#include "game/core/scoreManager.hpp"
#include "game/frontend/LevelCatalogue.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

const engine::ComponentType MatchSummary::Type = engine::ComponentType::of<MatchSummary>("MatchSummary");

void MatchSummary::describeFields(engine::FieldVisitor& v) {
    v("reason", reason);
    v("kills", kills);
    v("timeLeft", timeLeft);
    v("nextLevel", nextLevel);
}

void MatchSummary::onEnabled() {
    const scoreManager* referee = engine().findComponent<scoreManager>(true);
    const coinSystem* clock = engine().findComponent<coinSystem>(true);
    if (engine::Text* text = reason.get()) {
        const bool wrecked = referee && referee->ending == MatchEnding::Wreck;
        // A missing referee, or an ending other than a wreck, gives the time text.
        text->text = wrecked ? carWrecked : timeRanOut;
    }
    if (engine::Text* text = kills.get()) {
        // Five kills against a target of 8 read "5 / 8"; without a referee the count is 0.
        text->text = std::to_string(referee ? referee->killsCounted : 0) + " / " +
                     std::to_string(scoreManager::totalEnemyKillto_win);
    }
    if (engine::Text* text = timeLeft.get()) text->text = std::to_string(clock ? coinSystem::shownSeconds(clock->time) : 0);
    // Hidden after level 10, which has no successor.
    setShown(nextLevel, LevelCatalogue::next(signals::KZ_MainMenuHandler::levelNO) != nullptr);
}

}  // namespace game
