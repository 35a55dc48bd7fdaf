#pragma once

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiLayout.hpp"
#include "tools/velostra-sim/ComponentFinder.hpp"

namespace engine {
class Component;
class Object;
struct FieldRef;
}  // namespace engine

namespace sim {

class Simulation;

/// Runs script commands against a simulation, between frames.
class Interpreter {
public:
    enum class Outcome { Ran, ExpectFailed, Failed };

    /// Exit statuses of the runner.
    static constexpr int exitOk = 0;
    static constexpr int exitExpectFailed = 1;
    static constexpr int exitError = 2;

    explicit Interpreter(Simulation& simulation);

    /// Runs one line; `lineNumber` is what error lines name.
    Outcome runLine(std::string_view line, int lineNumber);
    /// Runs every line up to the first that fails; returns the exit status.
    int runScript(std::istream& script);
    /// From now on the script stops, between lines or frames, once `requested` says so.
    void stopWhen(bool (*requested)()) { stopRequested_ = requested; }

    float frameTime() const { return frameTime_; }

private:
    using Words = std::span<const std::string>;
    struct Command {
        std::string_view name;
        void (Interpreter::*run)(Words arguments);
    };
    struct Query {
        std::string_view name;
        std::string (Interpreter::*read)(Words arguments);
        /// How many of the words after the name are the query's own; the rest are a value to compare.
        std::size_t (*ownWords)(Words arguments);
    };
    /// A query's name and own words, and the words after them.
    struct QueryWords {
        const Query& query;
        Words own;
        Words rest;
    };
    static const Command commands[];
    static const Query queries[];
    static const Query* findQuery(std::string_view name);
    static QueryWords splitQuery(std::string_view command, Words arguments, std::string_view usage);

    Outcome runWords(Words words, int lineNumber);

    // Commands.
    void seed(Words arguments);
    void frameTimeCommand(Words arguments);
    void noHost(Words arguments);
    void setPreference(Words arguments);
    void start(Words arguments);
    void load(Words arguments);
    void frame(Words arguments);
    void run(Words arguments);
    void call(Words arguments);
    void click(Words arguments);
    void input(Words arguments);
    /// Holds an on-screen control pressed (`down`) or lets it go, as a finger on it would.
    void holdControl(engine::Ref<engine::Button>& held, std::string_view name, bool down);
    void host(Words arguments);
    void set(Words arguments);
    void replay(Words arguments);
    void app(Words arguments);
    void screen(Words arguments);

    // Printing commands, returning the value they print.
    std::string get(Words arguments);
    std::string preference(Words arguments);
    std::string active(Words arguments);
    std::string text(Words arguments);
    std::string count(Words arguments);
    std::string position(Words arguments);
    std::string rotation(Words arguments);
    std::string scene(Words arguments);
    std::string timeScale(Words arguments);
    std::string volume(Words arguments);
    std::string audio(Words arguments);
    std::string heard(Words arguments);
    std::string animator(Words arguments);
    std::string state(Words arguments);
    std::string rect(Words arguments);
    std::string offscreen(Words arguments);

    Outcome expect(Words arguments, int lineNumber);
    Outcome expectBetween(Words arguments, int lineNumber);

    void loadNow(int buildIndex);
    void runFrames(long long count);
    bool stopping() const { return stopRequested_ && stopRequested_(); }
    /// A screen set by `screen` takes effect as the next frame begins.
    void applyPendingScreen();
    engine::Object& objectAt(std::string_view path) const;
    engine::FieldRef sharedField(std::string_view name) const;
    engine::FieldRef componentField(engine::Component& component, std::string_view name) const;
    engine::Component& receiver() const;

    Simulation& simulation_;
    engine::Engine& engine_;
    ComponentFinder finder_;
    float frameTime_ = 1.0f / 60.0f;
    bool (*stopRequested_)() = nullptr;
    engine::Ref<engine::Button> heldFire_;
    engine::Ref<engine::Button> heldMissile_;
    std::optional<engine::UiScreen> pendingScreen_;
};

}  // namespace sim
