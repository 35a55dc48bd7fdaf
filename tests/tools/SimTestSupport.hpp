#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "tools/velostra-sim/Interpreter.hpp"
#include "tools/velostra-sim/Simulation.hpp"

namespace simtest {

/// The fixture scenes' game component: fields to read and write, methods that report, log and load.
class Probe : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override {
        v("number", number);
        v("speed", speed);
        v("label", label);
    }

    void report(const std::string& text);
    void shout(const std::string& text) { engine().log().debug(text); }
    void complain(const std::string& text) { engine().log().error(text); }
    void shoutTwoLines() { engine().log().debug("first\nsecond"); }
    void add(int amount) { number += amount; }
    void loadLevel(int buildIndex) { engine().loadScene(buildIndex); }
    void hideSelf() { object().setActive(false); }
    void stopTime() { engine().setTimeScale(0); }
    void reportLater() { callLater("reportTick", 0.5f); }
    void reportTick() { report("tick"); }

    int number = 0;
    float speed = 0;
    std::string label;

    // A class-level field.
    static inline int total = 0;
};

/// Stands in for the game's receiver of host calls, under the class name the runner looks for.
class HostReceiver : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("last", last); }
    void GetAndroidMsg(const std::string& text) { last = text; }

    std::string last;
};

/// Registers the fixture classes, as the game's set-up would.
void setUpFixtureGame(engine::Engine& engine);
/// The same without the receiver class.
void setUpFixtureGameWithoutReceiver(engine::Engine& engine);

/// Runs scripts on the fixture scenes and keeps what the runner printed.
class SimTest : public testing::Test {
protected:
    struct Result {
        int exitStatus;
        std::vector<std::string> lines;
    };

    ~SimTest() override;

    /// Runs `script` on a fresh simulation (or on the current one, when `again`).
    Result run(const std::string& script);
    void startFresh(sim::GameSetup setUp = setUpFixtureGame, std::optional<std::filesystem::path> preferences = {});
    engine::Engine& engine() { return simulation_->engine(); }
    sim::Interpreter& interpreter() { return *interpreter_; }

private:
    std::ostringstream out_;
    std::unique_ptr<sim::Simulation> simulation_;
    std::unique_ptr<sim::Interpreter> interpreter_;
};

}  // namespace simtest
