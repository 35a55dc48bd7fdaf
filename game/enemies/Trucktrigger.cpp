#include "game/enemies/Trucktrigger.hpp"

#include "engine/Engine.hpp"
#include "engine/scene/Animator.hpp"
#include "game/shared/ContactTag.hpp"
#include "game/shared/FailSoft.hpp"
#include "game/shared/Visibility.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "physics/RigidBody.hpp"

namespace game {

const engine::ComponentType Trucktrigger::Type = engine::ComponentType::of<Trucktrigger>(
    "Trucktrigger", {
                        engine::Method("findPlayer", &Trucktrigger::findPlayer),
                        engine::Method("activatePlayer", &Trucktrigger::activatePlayer),
                    });

void Trucktrigger::describeFields(engine::FieldVisitor& v) {
    v("truckcar", truckcar);
    v("player", player);
    v("playerpos", playerpos);
    v("nitrousEffect", nitrousEffect);
    v("currentVelocity", currentVelocity, engine::Quantity::speed);
}

void Trucktrigger::onStart() {
    truckcar = engine().findPath(jumpModelPath);
    // By then the gameplay handler has spawned the player's car.
    callLater("findPlayer", findPlayerDelay);
}

void Trucktrigger::findPlayer() {
    const int index = signals::KZ_GamePlayHandler::carSelectednu;
    if (index < 0 || index >= static_cast<int>(playerCarNames.size())) return;
    player = engine().findByName(playerCarNames[static_cast<std::size_t>(index)]);
}

void Trucktrigger::onTriggerEnter(engine::Collider& other) {
    if (jumping_ || !touchedBy(other, "Player")) return;
    // A car the names above do not cover (or one that arrives before it was looked up) is the car
    // that drove in: hiding a car the ramp could not land again would lose it.
    if (!player) player = &contactOwner(other);
    jumping_ = true;
    startJumpModel();
    player->setActive(false);
    callLater("activatePlayer", jumpTime);
    // The ramp sets no end to it: a nitrous pick-up's timer or leaving the match clears it.
    signals::nitrousUpgrade_Script::nitrousHit = true;
}

void Trucktrigger::startJumpModel() {
    if (truckcar) {
        if (auto* animator = truckcar->getComponent<engine::Animator>()) {
            animator->setEnabled(true);
            animator->restart();
        }
    }
    setShown(nitrousEffect.get(), truckcar != nullptr);
    show(truckcar.get());
}

void Trucktrigger::activatePlayer() {
    jumping_ = false;
    if (player) land(*player);
    hide(truckcar.get());
}

void Trucktrigger::land(engine::Object& car) {
    if (playerpos) car.transform().setPosition(playerpos->transform().position() + landingOffset);
    car.setActive(true);
    auto* body = car.getComponent<physics::RigidBody>();
    if (!sceneHas(*this, body, "a RigidBody on the landing car")) return;
    currentVelocity = body->velocity().z;
    body->setVelocity({0, 0, currentVelocity + landingBoost});
}

}  // namespace game
