/*
 * Gives physics tests an engine with a physics world, a quick way to make boxes, and a component
 * that records contacts. A test makes its objects with box, attaches a ContactLog where it wants
 * to listen, advances with steps and compares the lines it takes. The component types are
 * registered in the fixture's constructor, before a test can add them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsTypes.hpp"
#include "physics/PhysicsWorld.hpp"
#include "physics/RigidBody.hpp"

namespace physics_test {

using engine::Object;
using engine::Vec3;
using physics::BoxCollider;
using physics::RigidBody;

/// Writes down every contact hook it receives, as "enter other", "stay other", "exit other", "hit other".
class ContactLog : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    void onTriggerEnter(engine::Collider& other) override { write("enter", other); }
    void onTriggerStay(engine::Collider& other) override { write("stay", other); }
    void onTriggerExit(engine::Collider& other) override { write("exit", other); }
    void onCollisionEnter(const engine::Collision& collision) override {
        write("hit", *collision.collider);
        // Grows along with the "hit" lines, but take() does not empty it, so the indexes count
        // from the start of the test.
        impacts.push_back(collision.relativeVelocity);
    }

    /// The lines since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        // Swapping leaves lines empty, so each call returns only what came since the one before.
        taken.swap(lines);
        return taken;
    }

    std::vector<std::string> lines;
    std::vector<Vec3> impacts;

private:
    void write(const char* what, engine::Collider& other) { lines.push_back(std::string(what) + " " + other.object().name()); }
};

// Inline, because several test files include this header and must share one definition.
inline const engine::ComponentType ContactLog::Type = engine::ComponentType::of<ContactLog>("ContactLog");

enum class Motion { Static, Dynamic, Kinematic };

/// An engine with physics and nothing loaded; objects are made by the test.
class PhysicsScene : public testing::Test {
protected:
    PhysicsScene() : engine_(settings()), world_(engine_) { physics::registerTypes(engine_.componentTypes()); }

    engine::EngineSettings settings() const {
        engine::EngineSettings s;
        s.assetRoot = folder_.path() / "no-assets";
        s.preferencesFile = folder_.path() / "preferences.json";
        return s;
    }

    /// A box at `position`: a body of the given motion (gravity off unless asked) with one collider.
    Object& box(const std::string& name, Vec3 position, Vec3 size, Motion motion, bool trigger = false,
                Object* parent = nullptr) {
        Object& object = engine_.createObject(name, parent);
        object.transform().setPosition(position);
        // A Static box gets no body at all. Under a parent that has one, its collider can become
        // part of the parent's body.
        if (motion != Motion::Static) {
            auto& body = object.addComponent<RigidBody>();
            body.isKinematic = motion == Motion::Kinematic;
            body.useGravity = false;
        }
        auto& collider = object.addComponent<BoxCollider>();
        collider.size = size;
        collider.trigger = trigger;
        return object;
    }

    static ContactLog& logOn(Object& object) { return object.addComponent<ContactLog>(); }
    // The object must have a body: for a box made with Motion::Static there is none, and this
    // would dereference null.
    static RigidBody& bodyOf(Object& object) { return *object.getComponent<RigidBody>(); }
    static BoxCollider& colliderOf(Object& object) { return *object.getComponent<BoxCollider>(); }

    /// Frames of exactly one physics step each.
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine_.frame(engine::Engine::fixedStep);
    }

    // Members are made in this order and destroyed in reverse: settings() needs the folder when
    // engine_ is made, and world_ needs the engine for as long as it lives.
    engine::TemporaryFolder folder_{"velostra-physics-test"};
    engine::Engine engine_;
    physics::PhysicsWorld world_;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
