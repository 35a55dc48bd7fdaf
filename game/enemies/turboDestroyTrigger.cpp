#include "game/enemies/turboDestroyTrigger.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "engine/scene/Animator.hpp"
#include "game/signals/EnemySignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/signals/PlayerSignals.hpp"
#include "physics/BoxCollider.hpp"
#include "game/shared/ContactTag.hpp"

namespace game {

const engine::ComponentType turboDestroyTrigger::Type = engine::ComponentType::of<turboDestroyTrigger>(
    "turboDestroyTrigger", {
                               engine::Method("find", &turboDestroyTrigger::find),
                               engine::Method("resetValues", &turboDestroyTrigger::resetValues),
                               engine::Method("disableColliders", &turboDestroyTrigger::disableColliders),
                               engine::Method("enableColliders", &turboDestroyTrigger::enableColliders),
                           });

void turboDestroyTrigger::describeFields(engine::FieldVisitor& v) {
    v("isEnemy", isEnemy);
    v("isTraffic", isTraffic);
    v("boxcollider1", boxcollider1);
    v("destroyCar", destroyCar);
    v("smoothValue", smoothValue);
}

void turboDestroyTrigger::onStart() { callLater("find", findDelay); }

void turboDestroyTrigger::find() {
    if (signals::carConfigs::isManu) return;
    engine::Object* body = object().find("PaintableBody");
    boxcollider1 = body ? body->getComponent<engine::Collider>() : nullptr;
}

void turboDestroyTrigger::onTriggerEnter(engine::Collider& other) {
    // A car already in its flight was rammed once: another of its triggers touched on the way up
    // would count it again.
    if (destroyCar || !signals::nitrousUpgrade_Script::nitrousHit || !touchedBy(other, "Player") || !touchesBody(other)) return;
    if (isEnemy) {
        engine().log().debug("enemy destroyed here");
        destroyCar = true;
        signals::enemyCar_helth::enemyDestroyed = true;
        signals::carConfigs::isTurboHit = true;
    }
    if (isTraffic) {
        destroyCar = true;
        trafficCarDestroyed = true;
        signals::carConfigs::isTurboHit = true;
    }
}

bool turboDestroyTrigger::touchesBody(const engine::Collider& other) const {
    // The car's other triggers (its sensing volume reaches three lengths ahead) report here too; only
    // the body itself is touched. Before the body is looked up every contact counts.
    const engine::Collider* body = boxcollider1.get();
    if (!body || !body->type().isA(physics::BoxCollider::Type) || !other.type().isA(physics::BoxCollider::Type))
        return true;
    return static_cast<const physics::BoxCollider*>(body)->worldBounds().intersects(
        static_cast<const physics::BoxCollider&>(other).worldBounds());
}

void turboDestroyTrigger::onFrame() {
    if (destroyCar) flyOneFrame();
}

void turboDestroyTrigger::flyOneFrame() {
    setBodyEnabled(false);
    engine::Transform& placement = transform();
    const engine::Vec3 at = placement.position();
    const float frameTime = engine().deltaTime();
    const float rise = std::clamp(frameTime * smoothValue * 5.0f, 0.0f, 1.0f);
    // Forward by a fixed amount per frame, whatever the frame time: the flight covers more road at a
    // higher frame rate.
    placement.setPosition({at.x, at.y + riseHeight * rise, at.z + forwardPerFrame});
    placement.rotate({spinDegreesPerSecond * frameTime, 0, 0});
    // One reset per flight, 0.3 s after it began: a reset per frame would keep falling due for
    // 0.3 s after the car is parked and pull a car that was meanwhile brought back onto the road
    // to the origin.
    if (resetPending_) return;
    resetValuesCall_.after(*this, flightTime);
    resetPending_ = true;
}

void turboDestroyTrigger::resetValues() {
    resetPending_ = false;
    destroyCar = false;
    setBodyEnabled(true);
    object().setActive(false);
    transform().setPosition(parkedPosition);
    engine().log().debug("reset values");
}

void turboDestroyTrigger::disableColliders() {
    setBodyEnabled(false);
    setAnimatorEnabled(true);
}

void turboDestroyTrigger::enableColliders() {
    engine().log().debug("enable collider");
    setBodyEnabled(true);
    setAnimatorEnabled(false);
    object().setActive(false);
}

void turboDestroyTrigger::setBodyEnabled(bool enabled) {
    if (boxcollider1) boxcollider1->setEnabled(enabled);
}

void turboDestroyTrigger::setAnimatorEnabled(bool enabled) {
    if (auto* animator = object().getComponent<engine::Animator>()) animator->setEnabled(enabled);
}

}  // namespace game
