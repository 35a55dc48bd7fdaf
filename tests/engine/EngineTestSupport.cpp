/*
 * Supplies engine tests with a component that logs its own calls and a fixture that owns the
 * engine running it. Recorders share one static journal pointer, which the fixture aims at its own
 * list for as long as it lives, so two fixtures cannot record at once. The first call of engine()
 * builds the engine over the fixture's folder; later calls return the same one.
 */
#include "tests/engine/EngineTestSupport.hpp"

#include <fstream>

namespace enginetest {

namespace fs = std::filesystem;
using engine::Method;

// Methods are found by these strings: pingLater() asks for "ping", so a name changed here has to
// change there too.
const engine::ComponentType Recorder::Type = engine::ComponentType::of<Recorder>(
    "Recorder", {Method("ping", &Recorder::ping), Method("add", &Recorder::add), Method("setSpeed", &Recorder::setSpeed),
                 Method("setFlag", &Recorder::setFlag), Method("say", &Recorder::say),
                 Method("pingLater", &Recorder::pingLater), Method("pingNow", &Recorder::pingNow),
                 Method("cancelAll", &Recorder::cancelAll), Method("hideTarget", &Recorder::hideTarget),
                 Method("loadScene", &Recorder::loadScene)});
// Adds no methods of its own; the pointer to Recorder's type is what makes it a kind of Recorder
// for look-ups.
const engine::ComponentType LoudRecorder::Type =
    engine::ComponentType::of<LoudRecorder>("LoudRecorder", {}, &Recorder::Type);

void Recorder::onStart() {
    // Written before the target is hidden, so "start" precedes the entries that hiding causes.
    record("start");
    if (hideTargetOnStart) hideTarget();
}

void Recorder::record(std::string_view what) const {
    // Without a fixture there is no journal, and the entry is dropped.
    if (journal) journal->push_back(object().name() + "." + std::string(what));
}

EngineTest::EngineTest() { Recorder::journal = &journal; }

EngineTest::~EngineTest() {
    // The engine goes while the journal is still attached, so hooks that run during its
    // destruction can write their entries.
    engine_.reset();
    Recorder::journal = nullptr;
}

void EngineTest::writeAsset(const fs::path& relative, std::string_view text) const {
    const fs::path file = folder() / relative;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return;
    // binary mode keeps the text byte for byte.
    std::ofstream(file, std::ios::binary) << text;
}

// The scene "a" is listed as {"name": "a", "file": "scenes/a.json"}, in the order given. Names go
// into the JSON unescaped, so they must hold no quotes or backslashes, and a scene called "build"
// would be overwritten by the list.
void EngineTest::writeScenes(const std::vector<std::pair<std::string, std::string>>& scenes) const {
    std::string list = R"({"scenes": [)";
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto& [name, text] = scenes[i];
        if (i) list += ", ";
        list += R"({"name": ")" + name + R"(", "file": "scenes/)" + name + R"(.json"})";
        writeAsset("scenes/" + name + ".json", text);
    }
    writeAsset("scenes/build.json", list + "]}");
}

engine::Engine& EngineTest::engine() {
    if (!engine_) {
        engine::EngineSettings settings;
        settings.assetRoot = folder();
        settings.preferencesFile = folder() / "preferences.json";
        // The sink keeps `this`, which is valid because the fixture outlives its engine. Every
        // level other than Error goes to debugLines.
        settings.logSink = [this](engine::Log::Level level, std::string_view text) {
            (level == engine::Log::Level::Error ? errors : debugLines).emplace_back(text);
        };
        engine_ = std::make_unique<engine::Engine>(std::move(settings));
        // Registered before the engine is handed out, so that scenes can name both types from the
        // start.
        engine_->componentTypes().add(Recorder::Type);
        engine_->componentTypes().add(LoudRecorder::Type);
    }
    return *engine_;
}

engine::Object& EngineTest::makeObject(std::string name, engine::Object* parent) {
    return engine().createObject(std::move(name), parent);
}

Recorder& EngineTest::addRecorder(engine::Object& object) { return object.addComponent<Recorder>(); }

void EngineTest::runFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) engine().frame(seconds);
}

// Matches anywhere in an entry: "a.start" also finds "ba.start".
std::vector<std::string> EngineTest::entriesWith(std::string_view part) const {
    std::vector<std::string> found;
    for (const std::string& entry : journal) {
        if (entry.find(part) != std::string::npos) found.push_back(entry);
    }
    return found;
}

}  // namespace enginetest
