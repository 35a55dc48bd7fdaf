/*
 * Builds and tears down the simulation that a test's scripts run on, and turns what it printed
 * into lines. A set-up function registers the fixture component types with the engine; startFresh
 * hands it to a new Simulation and puts an Interpreter on top. Both live until the next startFresh
 * or the end of the test, and one string stream gathers the output between runs.
 */
#include "tests/tools/SimTestSupport.hpp"

#include "engine/HostBridge.hpp"

namespace simtest {

using engine::Method;

const engine::ComponentType Probe::Type = engine::ComponentType::of<Probe>(
    "Probe", {Method("report", &Probe::report), Method("shout", &Probe::shout), Method("complain", &Probe::complain),
              Method("shoutTwoLines", &Probe::shoutTwoLines), Method("add", &Probe::add),
              Method("loadLevel", &Probe::loadLevel), Method("hideSelf", &Probe::hideSelf),
              Method("stopTime", &Probe::stopTime), Method("reportLater", &Probe::reportLater),
              Method("reportTick", &Probe::reportTick)});

const engine::ComponentType HostReceiver::Type = engine::ComponentType::of<HostReceiver>(
    "ReciveAndroidMsgUtil", {Method("GetAndroidMsg", &HostReceiver::GetAndroidMsg)});

void Probe::report(const std::string& text) {
    engine::HostBridge* bridge = engine().hostBridge();
    // A missing bridge and a bridge that returns no object both leave host null, so one error line
    // covers both.
    std::unique_ptr<engine::HostObject> host = bridge ? bridge->createObject("com.example.Host") : nullptr;
    if (!host) {
        engine().log().error("no host object");
        return;
    }
    host->call("invoke", text);
}

void setUpFixtureGameWithoutReceiver(engine::Engine& engine) {
    engine.componentTypes().add(Probe::Type);
    // Probe::total is static and outlives an engine, so it is added only when the name is not
    // found, and the reset comes after it.
    if (!engine.sharedFields().find("Probe.total")) engine.sharedFields().add("Probe.total", Probe::total);
    engine.sharedFields().resetToStartValues();
}

void setUpFixtureGame(engine::Engine& engine) {
    setUpFixtureGameWithoutReceiver(engine);
    engine.componentTypes().add(HostReceiver::Type);
}

SimTest::~SimTest() {
    // The interpreter was built on the simulation, so it goes first.
    interpreter_.reset();
    simulation_.reset();
}

void SimTest::startFresh(sim::GameSetup setUp, std::optional<std::filesystem::path> preferences) {
    interpreter_.reset();
    simulation_.reset();
    // Emptied before the simulation is built, so lines printed during its construction stay for
    // the next run.
    out_.str("");
    sim::SimSettings settings;
    settings.assetRoot = VELOSTRA_SIM_FIXTURES;
    settings.preferencesFile = std::move(preferences);
    simulation_ = std::make_unique<sim::Simulation>(settings, setUp, out_);
    interpreter_ = std::make_unique<sim::Interpreter>(*simulation_);
}

SimTest::Result SimTest::run(const std::string& script) {
    // An existing simulation is kept, so a second run sees the state the first one left.
    if (!simulation_) startFresh();
    std::istringstream in(script);
    Result result{interpreter_->runScript(in), {}};
    // Includes what was printed while the simulation was made.
    std::istringstream printed(out_.str());
    // Emptied after copying, so the next result holds only its own lines.
    out_.str("");
    for (std::string line; std::getline(printed, line);) result.lines.push_back(line);
    return result;
}

}  // namespace simtest
