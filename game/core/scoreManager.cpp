#include "game/core/scoreManager.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/shared/BestScores.hpp"
#include "game/shared/LevelProgress.hpp"
#include "game/shared/SavedCurrency.hpp"
#include "game/shared/ShownNumber.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

const engine::ComponentType scoreManager::Type = engine::ComponentType::of<scoreManager>(
    "scoreManager", {
                        engine::Method("GameWinn", &scoreManager::GameWinn),
                        engine::Method("GameOver", &scoreManager::GameOver),
                    });

namespace {

constexpr int lastLevelWithCompletionKey = 9;

void reportOpened(engine::Engine& engine, const std::string& screen) {
    if (SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance(engine)) sender->ClickOpenUIBtn(screen, true);
}

}  // namespace

void scoreManager::describeFields(engine::FieldVisitor& v) {
    v("enemyKilled", enemyKilled);
    v("gameplay_canvas", gameplay_canvas);
    v("gamewinn_canvas", gamewinn_canvas);
    v("gameOver_canvas", gameOver_canvas);
    v("runOnetime_condition", runOnetime_condition);
    v("killsCounted", killsCounted);
    v("ending", ending);
}

void scoreManager::onCreated() {
    engine().setTimeScale(1);
    setShown(gamewinn_canvas, false);
    setShown(gameplay_canvas, true);
    setShown(gameOver_canvas, false);
    signals::coinSystem::timesUp = false;
    // What an abandoned match left would otherwise decide this one: its kills count on (a count past
    // this level's target could never be won), an empty health bar not yet turned into a game over
    // would lose it a second after it begins.
    enemyKilled_value = 0;
    isPlayerHealthEnded = false;
}

void scoreManager::onFrame() {
    countKill();
    checkWin();
    checkLoss();
}

void scoreManager::countKill() {
    if (!signals::enemyCar_helth::enemyDestroyed) return;
    ++enemyKilled_value;
    ++killsCounted;
    showNumber(enemyKilled, enemyKilled_value);
    signals::enemyCar_helth::enemyDestroyed = false;
}

void scoreManager::checkWin() {
    if (totalEnemyKillto_win != enemyKilled_value || runOnetime_condition) return;
    scheduleEnd(gameWinnCall_, lastWinScheduledAt_);
    enemyKilled_value = 0;
}

void scoreManager::checkLoss() {
    if (!isPlayerHealthEnded && !signals::coinSystem::timesUp) return;
    scheduleEnd(gameOverCall_, lastLossScheduledAt_);
    enemyKilled_value = 0;
}

void scoreManager::scheduleEnd(const TimedCall& end, double& lastScheduledAt) {
    if (engine().time() == lastScheduledAt) return;
    end.after(*this, endDelay);
    lastScheduledAt = engine().time();
}

void scoreManager::GameWinn() {
    if (!endMatch()) return;
    ending = MatchEnding::Win;
    isGamewin = true;
    deactivatePlayerCar();
    engine().setTimeScale(0);
    setShown(gameplay_canvas, false);
    setShown(gamewinn_canvas, true);
    runOnetime_condition = true;
    enemyKilled_value = 0;
    bankCoins();
    recordBestScore();
    markLevelComplete();
    reportOpened(engine(), "GameWinn");
}

void scoreManager::GameOver() {
    if (!endMatch()) return;
    // Both run out together: the wreck is what the player saw.
    ending = isPlayerHealthEnded ? MatchEnding::Wreck : MatchEnding::Time;
    isgameover = true;
    deactivatePlayerCar();
    setShown(gameplay_canvas, false);
    setShown(gamewinn_canvas, false);
    setShown(gameOver_canvas, true);
    isPlayerHealthEnded = false;
    engine().setTimeScale(0);
    reportOpened(engine(), "GameOver");
}

bool scoreManager::endMatch() {
    // Several ends can be pending (one scheduled per frame) and fall due together in one long frame,
    // or after time has been let run again: the first one decides the match, the others do nothing.
    if (ended_) return false;
    ended_ = true;
    return true;
}

void scoreManager::deactivatePlayerCar() {
    // Only an active object can be found by its tag.
    if (engine::Object* player = engine().findWithTag("Player")) player->setActive(false);
}

void scoreManager::bankCoins() {
    SavedCurrency(engine().preferences()).add(signals::coinSystem::currentNo_ofCoins);
}

// Ours: the best scores the menu shows are the coins of the best won match in each mode.
void scoreManager::recordBestScore() {
    const KZ_GamePlayHandler* handler = KZ_GamePlayHandler::Instance(engine());
    if (!handler) return;
    BestScores::offer(engine().preferences(), static_cast<int>(handler->mode), signals::coinSystem::currentNo_ofCoins);
}

void scoreManager::markLevelComplete() {
    const int level = signals::KZ_MainMenuHandler::levelNO;
    if (level < 1 || level > lastLevelWithCompletionKey) return;
    engine().preferences().setInt(LevelProgress::completionKey(level), 1);
}

}  // namespace game
