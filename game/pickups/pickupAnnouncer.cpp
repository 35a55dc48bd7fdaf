/*
 * Polls the pick-up and kill flags on every frame and turns them into on-screen text, beside a
 * coin count copied from coinSystem. Most flags are only read here, so their notice is repeated
 * for as long as they stay up. The weapon flag is lowered here after one notice, and the nitrous
 * and shield notices also need the shared condition flag, which a timed call lowers.
 */
#include "game/pickups/pickupAnnouncer.hpp"

#include <algorithm>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/shared/ShownNumber.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/PickupSignals.hpp"

namespace game {

const engine::ComponentType pickupAnnouncer::Type = engine::ComponentType::of<pickupAnnouncer>(
    "pickupAnnouncer", {engine::Method("falseCondition", &pickupAnnouncer::falseCondition)});

void pickupAnnouncer::describeFields(engine::FieldVisitor& v) {
    v("indicatorText", indicatorText);
    v("animtext", animtext);
    v("enemyKill_text", enemyKill_text);
    v("coins", coins);
    v("coinsValue", coinsValue);
}

void pickupAnnouncer::onStart() {
    // Room for the longest notice now, so that showing one mid-match allocates nothing.
    std::size_t longest = 0;
    for (const char* notice : notices) longest = std::max(longest, std::string_view(notice).size());
    if (indicatorText) indicatorText->text.reserve(longest);
}

void pickupAnnouncer::onFrame() {
    // Runs before the pick-up notices, so a pick-up flagged in the same frame replaces the kill
    // text in indicatorText.
    if (signals::enemyCar_helth::enemyDestroyed) {
        if (indicatorText) indicatorText->text = enemyKilledNotice;
        show(enemyKill_text);
    }
    showCoins();
    announcePickups();
}

void pickupAnnouncer::showCoins() {
    coinsValue = signals::coinSystem::currentNo_ofCoins;
    showNumber(coins, coinsValue);
}

// In this order, so that when several fire in one frame the last one's text is the one shown.
void pickupAnnouncer::announcePickups() {
    if (signals::monstorKillUpgrade_Script::isMonstorkill) notify(monsterKillNotice);
    if (signals::ammoUpgrade_Script::gotTheAmmo) notify(ammoFullNotice);
    if (signals::healthUpgrade_Scropt::isHealthUpgraded) notify(healthFullNotice);
    if (signals::mesileUpgrade_Script::ismesile) notify(missilesReadyNotice);
    // The nitrous flag stays up for 8 s but its notice is renewed only while condition holds,
    // about 0.8 s from the first frame that shows it.
    if (signals::nitrousUpgrade_Script::nitrousHit && condition) notifyForAWhile(turboNotice);
    if (signals::shieldUpgrade_Script::useShield && condition) notifyForAWhile(shieldNotice);
    if (signals::weaponUpgrade_Script::isWeaponUpgraded) {
        notify(firepowerNotice);
        signals::weaponUpgrade_Script::isWeaponUpgraded = false;
    }
    if (signals::nitrousUpgrade_Script::nitrousHit) engine().log().debug("blur here");
}

void pickupAnnouncer::notify(const char* notice) {
    if (indicatorText) indicatorText->text = notice;
    show(animtext);
}

// Scheduled again on every frame the notice holds: the first of those calls ends it.
void pickupAnnouncer::notifyForAWhile(const char* notice) {
    notify(notice);
    falseConditionCall_.after(*this, timedNoticeLength);
}

// Both timed notices share this flag, so lowering it ends the nitrous and the shield notice
// together.
void pickupAnnouncer::falseCondition() { condition = false; }

}  // namespace game
