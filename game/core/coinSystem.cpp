/*
 * Keeps the match clock and the coins earned during the match. Each frame takes its duration off
 * the clock, shows the result, raises timesUp near the end, and then pays for events that were
 * reported through shared flags. The time limit is read from TotalTime once, in onStart, so a
 * change to it counts only from the next start.
 */
#include "game/core/coinSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Text.hpp"
#include "game/shared/ClampedSum.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/shared/ShownNumber.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

const engine::ComponentType coinSystem::Type = engine::ComponentType::of<coinSystem>(
    "coinSystem", {
                      engine::Method("find", &coinSystem::find),
                      engine::Method("StartcoinTextAnim", &coinSystem::StartcoinTextAnim),
                      engine::Method("StotcoinTextAnim", &coinSystem::StotcoinTextAnim),
                      engine::Method("resetValues", &coinSystem::resetValues),
                  });

namespace {

constexpr float timeUpAt = 1.0f;
constexpr float warningBelow = 11.0f;
constexpr int coinValue = 100;
constexpr int rammedTrafficCarValue = 50;
constexpr int monsterKillValue = 300;
constexpr float monsterKillResetDelay = 0.0001f;
constexpr float coinAnimationLength = 0.5f;

}  // namespace

int coinSystem::wholeSeconds(float seconds) {
    // Converting a float outside the int range is undefined, hence the clamp. NaN is tested first
    // because fmin and fmax ignore it and would return the limit. 104.9 gives 104, and 3e9 gives
    // 2147483520.
    constexpr float limit = 2147483520.0f;  // the largest float below 2^31
    if (std::isnan(seconds)) return 0;
    return static_cast<int>(std::fmax(-limit, std::fmin(limit, seconds)));
}

int coinSystem::shownSeconds(float seconds) { return std::max(0, wholeSeconds(seconds)); }

void coinSystem::describeFields(engine::FieldVisitor& v) {
    v("time", time);
    v("timevalue", timevalue);
    v("coinsText", coinsText);
    v("tiktik", tiktik);
}

void coinSystem::onCreated() {
    signals::mainmanuHandler::ismainmanu = false;
    engine().log().debug("ismainmanu false here");
}

void coinSystem::onStart() {
    timesUp = false;
    find();
    currentNo_ofCoins = 0;
    // A copy: the countdown leaves TotalTime intact.
    time = TotalTime;
}

void coinSystem::find() {
    engine::Object* display = engine().findPath(timeValuePath);
    // Stays null when the path leads nowhere or its object has no text.
    timevalue = display ? display->getComponent<engine::Text>() : nullptr;
}

void coinSystem::onFrame() {
    countDown();
    // The clock runs on below this mark; timesUp stays raised until something else lowers it, as
    // onStart does.
    if (time <= timeUpAt) timesUp = true;
    // Seconds are cut, not rounded, so the warning begins as the display turns from 11 to 10.
    if (time < warningBelow && tiktik) tiktik->setActive(true);
    payForEvents();
}

void coinSystem::countDown() {
    time -= engine().deltaTime();
    showTime();
}

void coinSystem::showTime() {
    showNumber(timevalue, wholeSeconds(time));
}

void coinSystem::payForEvents() {
    // Lowered once paid, or the next frame would pay the same pickup again.
    if (signals::coinsScript::coinhIt) {
        pay(coinValue);
        signals::coinsScript::coinhIt = false;
        StartcoinTextAnim();
    }
    if (signals::turboDestroyTrigger::trafficCarDestroyed) {
        pay(rammedTrafficCarValue);
        signals::turboDestroyTrigger::trafficCarDestroyed = false;
    }
    // Left raised on purpose: every frame that still sees it pays again, until the reset runs. While
    // time stands still the reset cannot come due, so those frames do not pay.
    if (signals::monstorKillUpgrade_Script::isMonstorkill && engine().deltaTime() > 0) {
        pay(monsterKillValue);
        resetValuesCall_.after(*this, monsterKillResetDelay);
    }
    if (calculateNearMiss) {
        pay(currentNearMissValue);
        calculateNearMiss = false;
    }
}

void coinSystem::pay(int coins) { currentNo_ofCoins = clampedSum(currentNo_ofCoins, coins); }

void coinSystem::StartcoinTextAnim() {
    setCoinAnimation(true);
    stopAnimationCall_.after(*this, coinAnimationLength);
}

void coinSystem::StotcoinTextAnim() { setCoinAnimation(false); }

void coinSystem::setCoinAnimation(bool playing) {
    // Coins are paid before the animation starts, so a scene without this text loses only the
    // effect.
    if (!sceneHas(*this, coinsText, "coinsText")) return;
    if (auto* animator = coinsText->getComponent<engine::Animator>()) animator->setEnabled(playing);
}

void coinSystem::resetValues() { signals::monstorKillUpgrade_Script::isMonstorkill = false; }

}  // namespace game
