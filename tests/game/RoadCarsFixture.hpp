#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/enemies/enemyCar_AI.hpp"
#include "game/player/CarCamera.hpp"
#include "game/shared/SelectedPlayerCar.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "game/traffic/KZ_TrafficPooling.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/RigidBody.hpp"
#include "tests/game/MatchWorld.hpp"

namespace gametest {

/// Gameplay scene 1 with the chase camera held still at z 0, and cars made from the game's own
/// templates wherever a test puts them.
class RoadCars : public testing::Test {
protected:
    static constexpr float physicsStep = engine::Engine::fixedStep;  // a frame with exactly one physics step
    static constexpr float lane[4] = {-5.0625f, -1.6875f, 1.6875f, 5.0625f};

    void loadRoad(int selectedCar = 0, int scene = 1) {
        match.engine().preferences().setInt(game::SelectedPlayerCar::preferenceKey, selectedCar);
        game::signals::coinSystem::TotalTime = 500;  // the clock must not end the match meanwhile
        game::signals::scoreManager::totalEnemyKillto_win = 100;
        match.load(scene);
        match.frames(1);
        camera().getComponent<game::CarCamera>()->setEnabled(false);
        cameraTo(0);
    }

    engine::Object& camera() { return match.object("Main Camera"); }
    void cameraTo(float z) { camera().transform().setPosition({0, 2, z}); }
    game::KZ_GamePlayHandler& handler() { return match.component<game::KZ_GamePlayHandler>(); }
    game::KZ_TrafficPooling& pool() { return match.component<game::KZ_TrafficPooling>(); }

    template <class Car>
    Car& place(const std::string& templateId, engine::Vec3 at, engine::Quat rotation = {}) {
        engine::Object& car = match.engine().instantiate(match.engine().resources().getTemplate(templateId), at, rotation);
        return *car.getComponent<Car>();
    }
    game::enemyCar_AI& enemy(float x, float z, const std::string& templateId = "EnemyRaider") {
        return place<game::enemyCar_AI>(templateId, {x, 0.5f, z});
    }
    game::KZ_TrafficCar& traffic(float x, float z, const std::string& templateId = "TrafficSaloon") {
        return place<game::KZ_TrafficCar>(templateId, {x, 0.5f, z});
    }

    /// A small trigger tagged `tag`, moving with a body of its own, put at the middle of `car`'s body
    /// for one frame and then taken away: one contact.
    void hit(engine::Component& car, const std::string& tag) {
        engine::Object& shot = match.engine().createObject(tag + " shot");
        shot.setTag(tag);
        auto& body = shot.addComponent<physics::RigidBody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& box = shot.addComponent<physics::BoxCollider>();
        box.size = {0.3f, 0.3f, 0.3f};
        box.trigger = true;
        shot.transform().setPosition(car.object().find("PaintableBody")->transform().position());
        match.frames(1, physicsStep);
        lastShot = shot;
        shot.transform().setPosition({0, -50, -500});
        match.frames(1, physicsStep);
    }

    MatchWorld match;
    engine::Ref<engine::Object> lastShot;
};

}  // namespace gametest
