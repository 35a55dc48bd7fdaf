#pragma once

#include <string>
#include <vector>

#include "engine/Field.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace game {

/// The enemy's pooled gun: a fixed set of enemy bullets parked under a holder object at the world
/// origin, fired by moving the first free one to the muzzle. The enemy car driver and the
/// stand-alone `enemy_bullets` each hold one; they differ only in what makes them fire.
class EnemyGun {
public:
    /// The gun's fields, under the names the scenes use, as fields of the holding component.
    void describeFields(engine::FieldVisitor& v);

    /// Makes the holder object and the pool; the holding component calls it once, at its creation.
    void create(engine::Component& shooter);
    /// The pool: `pooledAmount` parked bullets under the holder, made once; later calls change nothing.
    void createList_bullets(engine::Component& shooter);
    /// Fires the first parked bullet from the muzzle; false when every bullet is out (or there are none).
    bool fire();

    engine::Ref<engine::Object> bullets;  // the enemy bullet template
    engine::Ref<engine::Object> bulletInstantiatePos;
    int pooledAmount = 0;
    std::string enemyName;
    engine::Ref<engine::Object> bulletParent;
    std::vector<engine::Ref<engine::Object>> enemyBulletsList;
};

}  // namespace game
