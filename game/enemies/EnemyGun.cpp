#include "game/enemies/EnemyGun.hpp"

#include "engine/Engine.hpp"

namespace game {

void EnemyGun::describeFields(engine::FieldVisitor& v) {
    v("bullets", bullets);
    v("bulletInstantiatePos", bulletInstantiatePos);
    v("pooledAmount", pooledAmount, engine::Quantity::copies);
    v("enemyName", enemyName);
    v("bulletParent", bulletParent);
    v("enemyBulletsList", enemyBulletsList);
}

void EnemyGun::create(engine::Component& shooter) {
    // A root of its own at the origin: bullets in flight must not follow the shooter.
    bulletParent = &shooter.engine().createObject(enemyName);
    createList_bullets(shooter);
}

void EnemyGun::createList_bullets(engine::Component& shooter) {
    // Built once: a second call would leave the first pool's bullets behind and grow the scene.
    if (!enemyBulletsList.empty() || !bullets || pooledAmount <= 0) return;
    enemyBulletsList.reserve(static_cast<std::size_t>(pooledAmount));
    for (int i = 0; i < pooledAmount; ++i) {
        engine::Object& bullet = shooter.engine().instantiate(*bullets);
        bullet.setActive(false);
        bullet.setParent(bulletParent.get());
        enemyBulletsList.emplace_back(bullet);
    }
}

bool EnemyGun::fire() {
    if (!bulletInstantiatePos) return false;
    for (const engine::Ref<engine::Object>& bullet : enemyBulletsList) {
        if (!bullet || bullet->activeSelf()) continue;
        bullet->transform().setPosition(bulletInstantiatePos->transform().position());
        bullet->transform().setRotation(bulletInstantiatePos->transform().rotation());
        bullet->setActive(true);
        return true;
    }
    return false;
}

}  // namespace game
