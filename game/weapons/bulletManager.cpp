/*
 * Runs the player's volleys, missiles, explosions and hit effects from pools of inactive objects
 * filled at creation. The button methods set flags; onFrame reads them, starts timed calls, and
 * serves the explosion and hit requests that arrive through shared flags. The timed calls come
 * back through the method table to place bullets or try a missile again. To show a pooled object
 * is to move it to a spot and activate it, and it is free again once it has been deactivated.
 */
#include "game/weapons/bulletManager.hpp"

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/shared/ShownNumber.hpp"
#include "game/shared/Tags.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/PlayerSignals.hpp"
#include "game/weapons/bullets.hpp"

namespace game {

// The timed calls and callLater look these methods up by name, so a name changed here has to
// change where it is used too.
const engine::ComponentType bulletManager::Type = engine::ComponentType::of<bulletManager>(
    "bulletManager", {
                         engine::Method("fireBullet", &bulletManager::fireBullet),
                         engine::Method("stopBullets", &bulletManager::stopBullets),
                         engine::Method("enableMesile", &bulletManager::enableMesile),
                         engine::Method("disableMesile", &bulletManager::disableMesile),
                         engine::Method("enableBullets", &bulletManager::enableBullets),
                         engine::Method("mesileCaller", &bulletManager::mesileCaller),
                         engine::Method("findObject", &bulletManager::findObject),
                     });

namespace {

/// The first inactive object of a pool, or the pool's size when every one is busy.
std::size_t firstInactive(const bulletManager::Pool& pool) {
    // Slots whose reference is empty are passed over, so an index below the pool's size stands for
    // an object that exists.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const engine::Object* object = pool[i].get();
        if (object && !object->activeSelf()) return i;
    }
    return pool.size();
}

void placeAt(engine::Object& object, const engine::Object& spot) {
    object.transform().setPosition(spot.transform().position());
}

void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* target = object.get()) target->setActive(active);
}

}  // namespace

void bulletManager::describeFields(engine::FieldVisitor& v) {
    v("pooledAmont", pooledAmont, engine::Quantity::copies);
    v("explosion_pooledAmount", explosion_pooledAmount, engine::Quantity::copies);
    v("bullethit_poolAmount", bullethit_poolAmount, engine::Quantity::copies);
    v("mesile_poolAmount", mesile_poolAmount, engine::Quantity::copies);
    v("bulletobjects", bulletobjects);
    v("explosionEffect1", explosionEffect1);
    v("bulletHitEffect", bulletHitEffect);
    v("mesile", mesile);
    v("mesileFireButton", mesileFireButton);
    v("mesileText", mesileText);
    v("mesileFireTime", mesileFireTime);
    v("bulletsList", bulletsList);
    v("explosion1_list", explosion1_list);
    v("bulletHit_effectList", bulletHit_effectList);
    v("mesiles_list", mesiles_list);
    v("bulletInstantiatePosition1", bulletInstantiatePosition1);
    v("bulletInstantiatePosition2", bulletInstantiatePosition2);
    v("bulletInstantiatePosition3", bulletInstantiatePosition3);
    v("fireSound", fireSound);
    v("muzzleflash", muzzleflash);
    v("firePressed", firePressed);
    v("_canFire", _canFire);
    v("mesile_pressed", mesile_pressed);
    v("mesile_update_condition", mesile_update_condition);
    v("mesileEnabled", mesileEnabled);
    v("mesileLeft", mesileLeft);
    v("mesileFireButton_conditon", mesileFireButton_conditon);
}

int bulletManager::bulletsPerVolley(int carIndex) {
    switch (carIndex) {
        case 0: return 1;
        case 1:
        case 2: return 2;
        case 3: return 3;
        default: return 0;
    }
}

void bulletManager::onCreated() {
    ammoLeftValue = fullAmmo;
    createList_bullets();
    createList_bulletEffet();
    creat_mesiles();
    callLater("findObject", findObjectDelay);
}

void bulletManager::createList_bullets() {
    fillPool(bulletsList, bulletobjects, pooledAmont, "bulletobjects");
    fillPool(explosion1_list, explosionEffect1, explosion_pooledAmount, "explosionEffect1");
}

void bulletManager::createList_bulletEffet() {
    fillPool(bulletHit_effectList, bulletHitEffect, bullethit_poolAmount, "bulletHitEffect");
}

// One more missile than the setting, as the game always had; a negative setting still gives none.
void bulletManager::creat_mesiles() { fillPool(mesiles_list, mesile, mesile_poolAmount + 1, "mesile"); }

void bulletManager::fillPool(Pool& pool, const engine::Ref<engine::Object>& original, int amount, const char* what) {
    pool.clear();
    // Zero or less leaves the pool empty without an error, and keeps the cast for reserve from
    // turning a negative amount into a huge size.
    if (amount <= 0) return;
    const engine::Object* source = original.get();
    // A missing template also leaves the pool empty, which the firing code reads as all busy:
    // firstInactive returns 0, equal to the size.
    if (!source) {
        engine().log().error(std::string("bulletManager: no ") + what + " template to fill its pool from");
        return;
    }
    pool.reserve(static_cast<std::size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        engine::Object& made = engine().instantiate(*source);
        // Switched off at once, since being inactive is what marks an object as free to
        // firstInactive.
        made.setActive(false);
        pool.emplace_back(made);
    }
}

void bulletManager::findObject() {
    engine::Object* player = engine().findWithTag(tags::player);
    // With no player in the scene the earlier references stay as they are, and muzzlesFound
    // answers from them.
    if (!player) return;
    bulletInstantiatePosition1 = player->find("bullets instantiate position 1");
    bulletInstantiatePosition2 = player->find("bullets instantiate position 2");
    bulletInstantiatePosition3 = player->find("bullets instantiate position 3");
    fireSound = player->find("fire sound");
    muzzleflash = player->find("muzzle");
}

// A volley or a missile asked for before the timed look-up (or after the car was replaced) looks
// for the car's parts itself, so the gun works from the first press.
bool bulletManager::muzzlesFound() {
    // Either of the first two muzzles missing sets off a new look-up, but only the first decides
    // the answer, so a car with a single muzzle can still fire.
    if (!bulletInstantiatePosition1 || !bulletInstantiatePosition2) findObject();
    return static_cast<bool>(bulletInstantiatePosition1);
}

void bulletManager::onFrame() {
    fireStep();
    if (activateExplosion) showExplosion();
    if (bullets::isBulletHit) {
        // One flag and one position serve all the bullets, so several hits between two checks are
        // answered once, at the bullet recorded last.
        enableBulletEffect();
        bullets::isBulletHit = false;
    }
    // The press comes before the bookkeeping, so a missile launched here is charged in the same
    // frame and the label shows the new count.
    missilePressEdge();
    trackMissileCharges();
    showChargesLeft();
}

void bulletManager::fireStep() {
    if (!firePressed || signals::carConfigs::ammoEnded || !_canFire) return;
    // A volley has two halves: the ammunition is spent now, and enableBullets places the bullets
    // after fireInterval. _canFire stays false in between, so a held button starts one volley per
    // interval.
    enableBulletsCall_.after(*this, fireInterval);
    // ammoPerVolley is negative, so adding it spends: a full 5.0 becomes 4.95 after one volley and
    // lasts about 100.
    ammoLeftValue += ammoPerVolley;
    _canFire = false;
}

void bulletManager::missilePressEdge() {
    if (!mesile_pressed) {
        mesile_update_condition = true;
    } else if (mesile_update_condition) {
        // Runs once per press: mesile_update_condition is set again only by a frame that finds
        // mesile_pressed false.
        activateMesile();
        mesile_update_condition = false;
    }
}

void bulletManager::trackMissileCharges() {
    if (mesileEnabled) {
        mesileEnabled = false;
        --mesileLeft;
        mesile_pressed = false;
    }
    // With 3 charges the launches leave 2, 1 and 0, and the button goes off in the frame that
    // counts the last one.
    if (mesileLeft <= 0 && mesileFireButton_conditon) {
        setActive(mesileFireButton, false);
        mesileFireButton_conditon = false;
    }
    // A pick-up is taken up only while the button is off. One that comes while charges remain
    // keeps its flag raised here, and refills the count to 3 in the frame the last charge is
    // spent, because the empty check runs first.
    if (signals::mesileUpgrade_Script::ismesile && !mesileFireButton_conditon) {
        setActive(mesileFireButton, true);
        mesileLeft = missileCharges;
        mesileFireButton_conditon = true;
        signals::mesileUpgrade_Script::ismesile = false;
    }
}

void bulletManager::showChargesLeft() {
    engine::Text* label = mesileText.get();
    if (label && label->isActiveAndEnabled()) showNumber(label->text, mesileLeft);
}

void bulletManager::fireBullet() {
    firePressed = true;
    if (!signals::carConfigs::ammoEnded) setActive(fireSound, true);
}

void bulletManager::stopBullets() {
    firePressed = false;
    setActive(fireSound, false);
}

void bulletManager::enableMesile() { mesile_pressed = true; }

void bulletManager::disableMesile() { mesile_pressed = false; }

void bulletManager::enableBullets() {
    const int count = bulletsPerVolley(signals::KZ_GamePlayHandler::carSelectednu);
    const std::size_t first = firstInactive(bulletsList);
    // The order of the tests matters: muzzlesFound may search the scene and placeVolley activates
    // bullets, so both wait until there is something to fire. The flash shows only if a bullet was
    // really placed.
    if (count > 0 && first < bulletsList.size() && muzzlesFound() && placeVolley(first, count) > 0)
        setActive(muzzleflash, true);
    // Set even when nothing was placed; otherwise fireStep could not start another volley.
    _canFire = true;
}

// Bullet `first` is free; the ones after it are taken as they are. A volley that would reach past the
// end of the pool places only the bullets the pool has, never wrapping to its start.
int bulletManager::placeVolley(std::size_t first, int count) {
    // `count` must not exceed the three muzzles listed here; bulletsPerVolley gives 3 at most.
    const engine::Ref<engine::Object>* muzzles[] = {&bulletInstantiatePosition1, &bulletInstantiatePosition2,
                                                    &bulletInstantiatePosition3};
    int placed = 0;
    // With a pool of 10, a first free bullet at 9 and a count of 2, only bullet 9 is placed.
    for (int k = 0; k < count && first + static_cast<std::size_t>(k) < bulletsList.size(); ++k) {
        engine::Object* bullet = bulletsList[first + static_cast<std::size_t>(k)].get();
        const engine::Object* muzzle = muzzles[k]->get();
        if (!bullet || !muzzle) continue;
        placeAt(*bullet, *muzzle);
        bullet->setActive(true);
        ++placed;
    }
    return placed;
}

void bulletManager::activateMesile() {
    const std::size_t free = firstInactive(mesiles_list);
    if (free < mesiles_list.size() && muzzlesFound()) {
        engine::Object* missile = mesiles_list[free].get();
        const engine::Object* muzzle = bulletInstantiatePosition2.get();
        if (missile && muzzle) {
            placeAt(*missile, *muzzle);
            missile->setActive(true);
            // Tells trackMissileCharges of a real launch, so a press that finds no free missile or
            // no muzzle costs no charge.
            mesileEnabled = true;
        }
    }
    // Scheduled whether or not a missile left, which gives a failed launch another try.
    mesileCallerCall_.after(*this, mesileFireTime);
}

void bulletManager::mesileCaller() {
    // A counted launch clears mesile_pressed, so this mostly serves a button still held after a
    // launch that failed.
    if (mesile_pressed) activateMesile();
}

// A request whose place is gone (its car destroyed) is dropped; one that finds every explosion busy
// stays up and is tried again next frame.
void bulletManager::showExplosion() {
    const engine::Object* spot = currentExplosionPosition.get();
    if (!spot) {
        activateExplosion = false;
        return;
    }
    const std::size_t free = firstInactive(explosion1_list);
    if (free == explosion1_list.size()) return;
    // Needs no null test, as firstInactive only picks slots that hold an object.
    engine::Object& explosion = *explosion1_list[free].get();
    placeAt(explosion, *spot);
    explosion.setActive(true);
    activateExplosion = false;
}

void bulletManager::enableBulletEffect() {
    const engine::Object* spot = bullets::CurrentBullet_transform.get();
    // If the bullet is gone the hit is dropped, since onFrame clears the flag either way.
    if (!spot) return;
    for (const engine::Ref<engine::Object>& effect : bulletHit_effectList) {
        engine::Object* shown = effect.get();
        if (!shown || shown->activeSelf()) continue;
        placeAt(*shown, *spot);
        shown->setActive(true);
    }
}

}  // namespace game
