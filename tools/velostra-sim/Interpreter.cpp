/*
 * Runs a script against one simulated game: each line is split into words, the first word picks a
 * handler and the rest become its arguments. Some handlers act on the engine and others return a
 * value as text; the second kind serves both plain printing and the two expect checks. A handler
 * refuses by throwing CommandError, which runWords turns into an error line, while a failed check
 * has its own outcome; either one ends the script. Between lines the interpreter keeps the frame
 * time, the buttons held down and a screen size that waits for the next frame or replay.
 */
#include "tools/velostra-sim/Interpreter.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/FieldText.hpp"
#include "engine/NumberText.hpp"
#include "engine/StateHash.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SoundMix.hpp"
#include "engine/replay/ReplayPlayer.hpp"
#include "engine/scene/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiWalk.hpp"
#include "tools/velostra-sim/CommandError.hpp"
#include "tools/velostra-sim/ScriptValues.hpp"
#include "tools/velostra-sim/Simulation.hpp"
#include "tools/velostra-sim/Tokenizer.hpp"

namespace sim {

namespace {

/// The class whose object the host application addresses its calls to.
constexpr std::string_view receiverClass = "ReciveAndroidMsgUtil";

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Upper bound for requireCount where the last argument is free text and may be several unquoted
// words.
constexpr std::size_t anyNumber = std::numeric_limits<std::size_t>::max();

// Both bounds are inclusive. Handlers call this first, because they then index their arguments
// without further checks.
void requireCount(std::span<const std::string> arguments, std::size_t low, std::size_t high,
                  std::string_view usage) {
    if (arguments.size() < low || arguments.size() > high) throw CommandError("usage: " + std::string(usage));
}

/// Class-level fields are named "class.field"; a component class name holds no dot.
bool namesSharedField(std::string_view word) { return word.find('.') != std::string_view::npos; }

// How many words a query takes after its own name, for queries where that is fixed. The words
// themselves are ignored; the parameter is there so that this fits the same table slot as
// fieldWords.
template <std::size_t Count>
std::size_t fixedWords(std::span<const std::string>) {
    return Count;
}

/// "get NAME" or "get TYPE FIELD".
std::size_t fieldWords(std::span<const std::string> arguments) {
    // In "expect get Probe.total 5" the dot makes it 1, leaving "5" as the expected value; in
    // "expect get Probe number 5" it is 2. With no words at all the answer is 2, which splitQuery
    // cuts down to what is there.
    return !arguments.empty() && namesSharedField(arguments[0]) ? 1 : 2;
}

}  // namespace

// Commands that act and print no value of their own. runWords looks here last, after the expect
// checks and the queries, so a name that is also in the query table would never be reached here.
const Interpreter::Command Interpreter::commands[] = {
    {"seed", &Interpreter::seed},         {"dt", &Interpreter::frameTimeCommand},
    {"nohost", &Interpreter::noHost},     {"setpref", &Interpreter::setPreference},
    {"start", &Interpreter::start},       {"load", &Interpreter::load},
    {"frame", &Interpreter::frame},       {"run", &Interpreter::run},
    {"call", &Interpreter::call},         {"click", &Interpreter::click},
    {"input", &Interpreter::input},       {"host", &Interpreter::host},
    {"set", &Interpreter::set},           {"replay", &Interpreter::replay},
    {"app", &Interpreter::app},           {"screen", &Interpreter::screen},
};

// Commands that return their value as text instead of printing it, so that runWords can print it
// and expect can compare it. The third entry tells splitQuery how many words after the name belong
// to the query; it must agree with the count the method itself requires, or the expected value is
// cut in the wrong place.
const Interpreter::Query Interpreter::queries[] = {
    {"get", &Interpreter::get, fieldWords},
    {"pref", &Interpreter::preference, fixedWords<1>},
    {"active", &Interpreter::active, fixedWords<1>},
    {"text", &Interpreter::text, fixedWords<1>},
    {"count", &Interpreter::count, fixedWords<1>},
    {"position", &Interpreter::position, fixedWords<1>},
    {"rotation", &Interpreter::rotation, fixedWords<1>},
    {"scene", &Interpreter::scene, fixedWords<0>},
    {"timescale", &Interpreter::timeScale, fixedWords<0>},
    {"volume", &Interpreter::volume, fixedWords<0>},
    {"audio", &Interpreter::audio, fixedWords<0>},
    {"heard", &Interpreter::heard, fixedWords<1>},
    {"animator", &Interpreter::animator, fixedWords<1>},
    {"state", &Interpreter::state, fixedWords<0>},
    {"rect", &Interpreter::rect, fixedWords<1>},
    {"offscreen", &Interpreter::offscreen, fixedWords<0>},
};

// Null is an ordinary answer: runWords goes on to the commands, while splitQuery refuses the line.
// A found pointer leads into the static table and so stays valid.
const Interpreter::Query* Interpreter::findQuery(std::string_view name) {
    for (const Query& query : queries) {
        if (query.name == name) return &query;
    }
    return nullptr;
}

// The engine and the finder both come from the simulation, so the simulation must outlive the
// interpreter.
Interpreter::Interpreter(Simulation& simulation)
    : simulation_(simulation), engine_(simulation.engine()), finder_(simulation.engine()) {}

// Stops at the first line that fails and tells a failed expectation from an error by the exit
// status. Reaching the end of the script and being asked to stop both give exitOk.
int Interpreter::runScript(std::istream& script) {
    std::string line;
    // Comments and blank lines count too, so the reported number matches the script as an editor
    // shows it. The stop check comes before reading, so no further line is taken once a stop is
    // asked for.
    for (int lineNumber = 1; !stopping() && std::getline(script, line); ++lineNumber) {
        switch (runLine(line, lineNumber)) {
            case Outcome::Ran: break;
            case Outcome::ExpectFailed: return exitExpectFailed;
            case Outcome::Failed: return exitError;
        }
    }
    return exitOk;
}

// Skipping blank lines and comments here is what lets runWords take the first word without a
// check. The words are views into the local tokens, which live until the command has finished.
Interpreter::Outcome Interpreter::runLine(std::string_view line, int lineNumber) {
    if (isCommentOrBlank(line)) return Outcome::Ran;
    const Tokens tokens = tokenize(line);
    if (!tokens.problem.empty()) {
        simulation_.output().error(lineNumber, tokens.problem);
        return Outcome::Failed;
    }
    return runWords(tokens.words, lineNumber);
}

Interpreter::Outcome Interpreter::runWords(Words words, int lineNumber) {
    const std::string& name = words.front();
    const Words arguments = words.subspan(1);
    try {
        if (name == "expect") return expect(arguments, lineNumber);
        if (name == "expect-between") return expectBetween(arguments, lineNumber);
        if (const Query* query = findQuery(name)) {
            // The query runs before its value is printed, so a query that throws leaves only the
            // error line, and the paths "offscreen" lists come ahead of its count.
            simulation_.output().value(joined(words), (this->*query->read)(arguments));
            return Outcome::Ran;
        }
        for (const Command& command : commands) {
            if (command.name != name) continue;
            (this->*command.run)(arguments);
            return Outcome::Ran;
        }
        // Thrown inside the try, so an unknown name is reported the same way as a refusal from a
        // handler.
        throw CommandError("unknown command " + inQuotes(name));
    } catch (const CommandError& e) {
        // CommandError is itself a std::exception, so it has to be caught first; otherwise a
        // mistake in the script would be reported as the game stopping.
        simulation_.output().error(lineNumber, e.what());
    } catch (const std::exception& e) {
        simulation_.output().error(lineNumber, std::string("the game stopped with an exception: ") + e.what());
    }
    return Outcome::Failed;
}

// ---- Commands ----

void Interpreter::seed(Words arguments) {
    requireCount(arguments, 1, 1, "seed N");
    engine_.random().seed(number<std::uint64_t>(arguments[0], "the seed"));
}

void Interpreter::frameTimeCommand(Words arguments) {
    requireCount(arguments, 1, 1, "dt SECONDS");
    const float seconds = number<float>(arguments[0], "the frame time");
    // "run" divides by the frame time, so zero must never be stored. The new value holds for later
    // "frame" and "run" lines until the next "dt".
    if (seconds <= 0) throw CommandError("the frame time must be above 0");
    frameTime_ = seconds;
}

void Interpreter::noHost(Words arguments) {
    requireCount(arguments, 0, 0, "nohost");
    simulation_.host().refuseObjects();
}

void Interpreter::setPreference(Words arguments) {
    requireCount(arguments, 2, 2, "setpref KEY VALUE");
    const int value = number<int>(arguments[1], "a preference");
    engine::Preferences& preferences = engine_.preferences();
    preferences.setInt(arguments[0], value);
    // The value is read back because a script that goes on with an unstored preference would test
    // something else than it says.
    if (!preferences.hasKey(arguments[0]) || preferences.getInt(arguments[0]) != value)
        throw CommandError("the preference " + inQuotes(arguments[0]) + " could not be stored");
}

void Interpreter::start(Words arguments) {
    requireCount(arguments, 0, 0, "start");
    loadNow(0);
}

void Interpreter::load(Words arguments) {
    requireCount(arguments, 1, 1, "load INDEX");
    loadNow(number<int>(arguments[0], "the build index"));
}

// Loads at once rather than at a later frame, so the next script line already sees the new scene.
// With a build list of 3 scenes the indices 0 to 2 pass.
void Interpreter::loadNow(int buildIndex) {
    const int scenes = static_cast<int>(engine_.buildList().size());
    if (buildIndex < 0 || buildIndex >= scenes)
        throw CommandError("no scene has build index " + std::to_string(buildIndex) + " (the build list " +
                           engine_.buildListName() + " has " + std::to_string(scenes) + ")");
    // The engine answers only yes or no here, so the reason is taken from the last error it
    // logged.
    if (!engine_.loadSceneNow(buildIndex))
        throw CommandError("build index " + std::to_string(buildIndex) +
                           " cannot be loaded: " + simulation_.lastLoggedError());
}

void Interpreter::frame(Words arguments) {
    requireCount(arguments, 0, 1, "frame [N]");
    // "frame" alone means one frame, and "frame 0" is accepted and runs none.
    const int frames = arguments.empty() ? 1 : number<int>(arguments[0], "the number of frames");
    if (frames < 0) throw CommandError("the number of frames cannot be negative");
    runFrames(frames);
}

void Interpreter::run(Words arguments) {
    requireCount(arguments, 1, 1, "run SECONDS");
    const float seconds = number<float>(arguments[0], "the time to run");
    if (seconds < 0) throw CommandError("the time to run cannot be negative");
    // Rounded to the nearest whole frame: 1 s at a frame time of 0.02 s gives 50 frames. The
    // division is done in double to keep the quotient precise for long runs.
    const double frames = std::round(static_cast<double>(seconds) / frameTime_);
    // As many as "frame" takes; beyond that the count would not even convert.
    if (frames > std::numeric_limits<int>::max())
        throw CommandError("running " + std::string(arguments[0]) + " s at a frame time of " +
                           engine::formatFloat(frameTime_) + " s is more frames than a script can run");
    // At least one frame runs, even for "run 0" or a time that rounds to none, such as 0.001 s at
    // 0.02 s a frame.
    runFrames(std::max(1LL, static_cast<long long>(frames)));
}

// The stop request is looked at before each frame, so a long run can end early. A pending screen
// is applied inside the loop, so "frame 0" leaves it pending.
void Interpreter::runFrames(long long count) {
    for (long long i = 0; i < count && !stopping(); ++i) {
        applyPendingScreen();
        engine_.frame(frameTime_);
    }
}

// Clearing the pending size makes each "screen" command take effect once. Both runFrames and
// replay call this before they advance the game.
void Interpreter::applyPendingScreen() {
    if (!pendingScreen_) return;
    engine_.uiLayout().setScreen(*pendingScreen_);
    pendingScreen_.reset();
}

void Interpreter::call(Words arguments) {
    requireCount(arguments, 2, anyNumber, "call TYPE METHOD [ARG]");
    engine::Component& target = finder_.component(arguments[0]);
    const engine::Method* method = target.type().findMethod(arguments[1]);
    if (!method) throw CommandError(std::string(target.type().name) + " has no method " + inQuotes(arguments[1]));
    // All words after the method form one argument, so a text of several words needs no quotes.
    // Without ARG the list is empty, and parseArgument decides whether the method's kind accepts
    // that.
    const std::string argumentText = joined(arguments.subspan(2));
    const auto argument = engine::parseArgument(method->argumentKind(), argumentText);
    if (!argument)
        throw CommandError(std::string(target.type().name) + "." + arguments[1] + " takes " +
                           std::string(engine::argumentKindName(method->argumentKind())) + ", not " + inQuotes(argumentText));
    method->invoke(target, *argument);
}

void Interpreter::click(Words arguments) {
    requireCount(arguments, 1, 1, "click PATH");
    engine::Object& object = objectAt(arguments[0]);
    // The cast relies on getComponent having been asked for exactly this type; a missing component
    // comes back null and is refused on the next line.
    auto* button = static_cast<engine::Button*>(object.getComponent(engine::Button::Type));
    if (!button) throw CommandError("the object at " + inQuotes(arguments[0]) + " has no Button");
    if (!button->isActiveAndEnabled()) throw CommandError("the button at " + inQuotes(arguments[0]) + " is not active");
    button->click();
}

void Interpreter::input(Words arguments) {
    requireCount(arguments, 2, 2, "input steer VALUE, input fire 1|0 or input missile 1|0");
    if (arguments[0] == "fire" || arguments[0] == "missile") {
        const int down = number<int>(arguments[1], "the " + arguments[0] + " input");
        if (down != 0 && down != 1) throw CommandError("the " + arguments[0] + " input is 1 (held) or 0 (let go)");
        // Each control has its own held reference, so fire and missile can be down at the same
        // time and be let go in either order.
        if (arguments[0] == "fire") holdControl(heldFire_, "fire button", down == 1);
        else holdControl(heldMissile_, "missile button", down == 1);
        return;
    }
    if (arguments[0] != "steer")
        throw CommandError("unknown input " + inQuotes(arguments[0]) + " (known: steer, fire, missile)");
    const float steer = number<float>(arguments[1], "the steering");
    if (steer < -1 || steer > 1) throw CommandError("the steering must be from -1 to 1");
    // The value stays in the engine's input state over the following frames; nothing here resets
    // it to 0.
    engine_.input().steer = steer;
}

// Presses or releases a named on-screen button and remembers it in `held` in between, so the
// release goes to the button that was pressed and not to a fresh look-up by name.
void Interpreter::holdControl(engine::Ref<engine::Button>& held, std::string_view name, bool down) {
    if (!down) {
        // The reference may give null by now, for instance after the button has gone with its
        // scene; then there is nothing to release and the reference is just cleared. Releasing a
        // control that was not held does nothing.
        if (engine::Button* button = held.get()) button->pointerRelease(true);
        held.reset();
        return;
    }
    // Pressing a control that is already held is no error and sends no second press.
    if (held) return;
    engine::Object* object = engine_.findByName(name);
    auto* button = object ? static_cast<engine::Button*>(object->getComponent(engine::Button::Type)) : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable)
        throw CommandError("no active on-screen control " + inQuotes(name) + " to press");
    button->pointerDown();
    // Remembered only after every check has passed, so a refused press leaves the control free to
    // be tried again.
    held = button;
}

void Interpreter::host(Words arguments) {
    requireCount(arguments, 2, anyNumber, "host METHOD TEXT");
    engine::Object& object = receiver().object();
    // The message goes to the whole object, so any live component on it may be the one that
    // answers, not just the receiver class. Checking first turns a misspelt method into a script
    // error.
    const bool answers = std::any_of(object.components().begin(), object.components().end(), [&](const auto& c) {
        return !c->destroyed() && c->type().findMethod(arguments[0]);
    });
    if (!answers) throw CommandError("the receiver " + inQuotes(object.name()) + " has no method " + inQuotes(arguments[0]));
    object.sendMessage(arguments[0], engine::Argument(joined(arguments.subspan(1))));
}

engine::Component& Interpreter::receiver() const {
    // The class is checked on its own because the finder throws the same CommandError for an
    // unknown class as for one without an instance, and the two need different messages here.
    if (!engine_.componentTypes().find(receiverClass))
        throw CommandError("no receiver: the game has no class " + std::string(receiverClass));
    try {
        return finder_.component(receiverClass);
    } catch (const CommandError&) {
        throw CommandError("no receiver: no object has a " + std::string(receiverClass));
    }
}

void Interpreter::set(Words arguments) {
    requireCount(arguments, 2, anyNumber, "set NAME VALUE or set TYPE FIELD VALUE");
    // Two words can only be a field name and its value. With more, the dot decides: "set
    // Probe.total 5" writes the class-level field, "set Probe number 5" the component's.
    const bool shared = arguments.size() == 2 || namesSharedField(arguments[0]);
    const engine::FieldRef field =
        shared ? sharedField(arguments[0]) : componentField(finder_.component(arguments[0]), arguments[1]);
    const Words fieldWords = arguments.first(shared ? 1 : 2);
    // The value is every word after the field's one or two, joined. parseField writes through the
    // field reference and returns an empty text on success.
    const std::string problem = engine::parseField(field, joined(arguments.subspan(fieldWords.size())), engine_);
    if (!problem.empty()) throw CommandError(joined(fieldWords) + ": " + problem);
}

// Plays a recorded match from its seed and scene, checking the state after every frame.
void Interpreter::replay(Words arguments) {
    requireCount(arguments, 1, 1, "replay FILE");
    std::string problem;
    const auto recording = engine::Replay::load(arguments[0], problem);
    if (!recording) throw CommandError(problem);
    engine::ReplayPlayer player(*recording, arguments[0]);
    // Playback does not go through runFrames, so a pending screen has to be applied here.
    applyPendingScreen();
    // The stop flag is handed over because the frames run inside the player, where this class
    // cannot check between them.
    if (!player.playAll(engine_, stopRequested_)) throw CommandError(player.problem());
}

// The front ends call the same entry on focus loss, minimising and the phone's background events.
void Interpreter::app(Words arguments) {
    requireCount(arguments, 1, 1, "app pause or app resume");
    if (arguments[0] != "pause" && arguments[0] != "resume")
        throw CommandError("app " + inQuotes(arguments[0]) + ": the application can pause or resume");
    engine_.setApplicationPaused(arguments[0] == "pause");
}

void Interpreter::screen(Words arguments) {
    requireCount(arguments, 2, 4, "screen W H [LEFT RIGHT]");
    // The count check above lets three words through, but one inset alone does not say what the
    // other should be.
    if (arguments.size() == 3) throw CommandError("usage: screen W H [LEFT RIGHT]: the insets come two together");
    // Beyond the largest screens made, and small enough that every sum stays exact in a float.
    constexpr int largest = 65536;
    // A missing inset reads as 0, which passes its range of 0 to the largest, so the error text
    // never indexes past the arguments. Width and height are always given, as at least two words
    // are required.
    const auto pixels = [&](std::size_t index, std::string_view what, int low) {
        const int value = index < arguments.size() ? number<int>(arguments[index], what) : 0;
        if (value < low || value > largest)
            throw CommandError(std::string(what) + " must be from " + std::to_string(low) + " to " +
                               std::to_string(largest) + " pixels, not " + arguments[index]);
        return value;
    };
    const engine::UiScreen wanted{pixels(0, "the width", 1), pixels(1, "the height", 1),
                                  pixels(2, "the left inset", 0), pixels(3, "the right inset", 0)};
    // At least one pixel must remain: a width of 100 with insets 40 and 59 is accepted, with 40
    // and 60 it is refused. The range checks above keep the sum far from overflow.
    if (wanted.safeLeft + wanted.safeRight >= wanted.width)
        throw CommandError("the insets (" + std::to_string(wanted.safeLeft) + " + " + std::to_string(wanted.safeRight) +
                           ") leave nothing of the width " + std::to_string(wanted.width));
    // Only stored for now, so "rect" or "offscreen" straight after "screen" still measure the
    // previous layout until a frame has run. A second "screen" before then replaces the first.
    pendingScreen_ = wanted;
}

// ---- Printing commands ----

std::string Interpreter::get(Words arguments) {
    requireCount(arguments, 1, 2, "get NAME or get TYPE FIELD");
    const engine::FieldRef field = arguments.size() == 1 ? sharedField(arguments[0])
                                                         : componentField(finder_.component(arguments[0]), arguments[1]);
    return engine::formatField(field, engine_);
}

std::string Interpreter::preference(Words arguments) {
    requireCount(arguments, 1, 1, "pref KEY");
    const std::string& key = arguments[0];
    const engine::Preferences& preferences = engine_.preferences();
    // Checked first because the integer test below works through default values, which a key that
    // is not stored would return as well.
    if (!preferences.hasKey(key)) return "missing";
    // An integer reads back the same whatever the default; a float array does not.
    if (preferences.getInt(key, 0) == preferences.getInt(key, 1)) return std::to_string(preferences.getInt(key));
    // Written as "[1, 2]"; the list holds just the bracket before the first value, so no comma is
    // put there, and an empty array gives "[]".
    std::string list = "[";
    for (const float value : preferences.getFloatArray(key)) {
        if (list.size() > 1) list += ", ";
        list += engine::formatFloat(value);
    }
    return list + "]";
}

std::string Interpreter::active(Words arguments) {
    requireCount(arguments, 1, 1, "active PATH");
    return objectAt(arguments[0]).activeInHierarchy() ? "true" : "false";
}

std::string Interpreter::text(Words arguments) {
    requireCount(arguments, 1, 1, "text PATH");
    auto* label = static_cast<engine::Text*>(objectAt(arguments[0]).getComponent(engine::Text::Type));
    if (!label) throw CommandError("the object at " + inQuotes(arguments[0]) + " has no Text");
    // Formatted like any field, so "text" and "get" write strings the same way and expect compares
    // them alike.
    return engine::formatField(engine::fieldRef(label->text), engine_);
}

std::string Interpreter::count(Words arguments) {
    requireCount(arguments, 1, 1, "count TYPE");
    return std::to_string(finder_.countActive(finder_.type(arguments[0])));
}

std::string Interpreter::position(Words arguments) {
    requireCount(arguments, 1, 1, "position TYPE");
    // Kept in a local variable so that the field reference has a vector to refer to while it is
    // being formatted.
    engine::Vec3 position = finder_.component(arguments[0]).transform().position();
    return engine::formatField(engine::fieldRef(position), engine_);
}

// Beside position, so a script can tell a car still upright and heading down the road.
std::string Interpreter::rotation(Words arguments) {
    requireCount(arguments, 1, 1, "rotation TYPE");
    engine::Quat rotation = finder_.component(arguments[0]).transform().rotation();
    return engine::formatField(engine::fieldRef(rotation), engine_);
}

std::string Interpreter::scene(Words arguments) {
    requireCount(arguments, 0, 0, "scene");
    // A negative index means that no scene is active; otherwise the answer is the index and the
    // name, such as "0 MainScene".
    if (engine_.activeSceneIndex() < 0) return "none";
    return std::to_string(engine_.activeSceneIndex()) + " " + engine_.activeSceneName();
}

std::string Interpreter::timeScale(Words arguments) {
    requireCount(arguments, 0, 0, "timescale");
    return engine::formatFloat(engine_.timeScale());
}

// What a replay of the same script must reproduce exactly.
std::string Interpreter::state(Words arguments) {
    requireCount(arguments, 0, 0, "state");
    return engine::stateHash(engine_);
}

std::string Interpreter::volume(Words arguments) {
    requireCount(arguments, 0, 0, "volume");
    return engine::formatFloat(engine_.masterVolume());
}

// What a sound device would do: play, or hold every sound.
std::string Interpreter::audio(Words arguments) {
    requireCount(arguments, 0, 0, "audio");
    // Either pause is enough: the game's own audio pause or the whole application being paused by
    // "app pause".
    return engine_.audioPaused() || engine_.applicationPaused() ? "paused" : "playing";
}

// How loud a sound device would play the source: master volume, the player's mix, its own volume.
std::string Interpreter::heard(Words arguments) {
    requireCount(arguments, 1, 1, "heard PATH");
    auto* source = static_cast<engine::AudioSource*>(objectAt(arguments[0]).getComponent(engine::AudioSource::Type));
    if (!source) throw CommandError("the object at " + inQuotes(arguments[0]) + " has no AudioSource");
    return engine::formatFloat(engine::heardVolume(engine_, *source));
}

std::string Interpreter::animator(Words arguments) {
    requireCount(arguments, 1, 1, "animator PATH");
    auto* playing = static_cast<engine::Animator*>(objectAt(arguments[0]).getComponent(engine::Animator::Type));
    if (!playing) throw CommandError("the object at " + inQuotes(arguments[0]) + " has no Animator");
    // Two parts in one value, so an expectation has to name both, for example "enabled" followed
    // by the state.
    return std::string(playing->enabled() ? "enabled " : "disabled ") +
           engine::formatField(engine::fieldRef(playing->state), engine_);
}

// Screen pixels, origin bottom left, as the layout of the current screen puts the element at rest.
std::string Interpreter::rect(Words arguments) {
    requireCount(arguments, 1, 1, "rect PATH");
    // The search for a canvas starts at the object itself and climbs through its parents, stopping
    // at the first one found. Without a canvas there is no layout to turn into pixels, so the
    // object is refused.
    const engine::Object& object = objectAt(arguments[0]);
    bool onCanvas = false;
    for (const engine::Object* above = &object; above && !onCanvas; above = above->parent())
        onCanvas = above->getComponent(engine::Canvas::Type) != nullptr;
    if (!onCanvas) throw CommandError("the object at " + inQuotes(arguments[0]) + " is on no canvas");
    const engine::UiLayout& layout = engine_.uiLayout();
    const engine::CanvasRect pixels = layout.toPixels(layout.placementOf(object).rect);
    // Order is left, bottom, right, top: the second pair is the opposite corner, not a width and
    // height.
    return engine::formatFloat(pixels.x) + " " + engine::formatFloat(pixels.y) + " " +
           engine::formatFloat(pixels.right()) + " " + engine::formatFloat(pixels.top());
}

// Prints the path of each offending element and returns how many there were. As part of an expect
// it still prints the paths, which then show what made the count differ.
std::string Interpreter::offscreen(Words arguments) {
    requireCount(arguments, 0, 0, "offscreen");
    const engine::UiLayout& layout = engine_.uiLayout();
    int outside = 0;
    engine::visitLaidOut(engine_, [&](const engine::Object& object, const engine::UiPlacement& placement) {
        // Elements that draw nothing are passed over wherever they lie. The limit is the safe
        // area, so an element inside the screen but under an inset counts as outside.
        if (!engine::drawsSomething(object) || engine::insideSafeArea(layout, placement.rect)) return;
        simulation_.output().offscreen(object.path());
        ++outside;
    });
    return std::to_string(outside);
}

// Divides the words after "expect" into the query with its arguments and the expected value. "get
// Probe number 5" becomes "get Probe number" and "5". Both parts are views of the line's words and
// are valid only while that line runs.
Interpreter::QueryWords Interpreter::splitQuery(std::string_view command, Words arguments, std::string_view usage) {
    if (arguments.size() < 2) throw CommandError("usage: " + std::string(usage));
    const Query* query = findQuery(arguments[0]);
    if (!query) throw CommandError(std::string(command) + " needs a printing command, not " + inQuotes(arguments[0]));
    const Words after = arguments.subspan(1);
    // Capped so that the split never runs past the words given: "expect get Probe" asks for 2 but
    // has 1, which leaves no value and ends in the usage error below.
    const std::size_t own = std::min(query->ownWords(after), after.size());
    if (own == after.size()) throw CommandError("usage: " + std::string(usage));
    return {*query, arguments.first(1 + own), after.subspan(own)};
}

// The value is every word after the query's own, so "expect scene 0 MainScene" needs no quotes.
Interpreter::Outcome Interpreter::expect(Words arguments, int lineNumber) {
    const QueryWords words = splitQuery("expect", arguments, "expect QUERY... VALUE");
    // The query's name is dropped because read expects only its arguments, just as when runWords
    // calls it.
    const std::string actual = (this->*words.query.read)(words.own.subspan(1));
    const std::string expected = joined(words.rest);
    if (sameValue(actual, expected)) return Outcome::Ran;
    simulation_.output().expectFailed(lineNumber, joined(words.own), actual, expected);
    // A mismatch is returned, not thrown, so runScript can give it an exit status of its own; a
    // query that cannot run still throws and counts as an error.
    return Outcome::ExpectFailed;
}

// For values a run does not pin down exactly, such as where a car has got to: LOW and HIGH are
// one word each or, unquoted, half of the words each.
Interpreter::Outcome Interpreter::expectBetween(Words arguments, int lineNumber) {
    const QueryWords words = splitQuery("expect-between", arguments, "expect-between QUERY... LOW HIGH");
    // Checked before the query runs. splitQuery has made sure that at least one word is left, so
    // an even count also means that neither bound is empty.
    if (words.rest.size() % 2 != 0)
        throw CommandError("expect-between needs as many words for LOW as for HIGH, not " +
                           std::to_string(words.rest.size()) + " in all");
    const std::string actual = (this->*words.query.read)(words.own.subspan(1));
    // For "expect-between position Probe 0 -1 0 9 1 9" six words are left, so LOW is "0 -1 0" and
    // HIGH is "9 1 9".
    const std::size_t half = words.rest.size() / 2;
    const std::string low = joined(words.rest.first(half));
    const std::string high = joined(words.rest.subspan(half));
    if (valueBetween(actual, low, high)) return Outcome::Ran;
    simulation_.output().expectFailed(lineNumber, joined(words.own), actual, "from " + low + " to " + high);
    return Outcome::ExpectFailed;
}

// ---- Look-ups ----

engine::Object& Interpreter::objectAt(std::string_view path) const {
    engine::Object* object = engine_.findPath(path);
    // A bare name that is no root's ("active Gas"): the first object of that name, as the game finds it.
    if (!object && path.find('/') == std::string_view::npos) object = engine_.findByName(path, true);
    if (!object) throw CommandError("no object at " + inQuotes(path));
    return *object;
}

engine::FieldRef Interpreter::sharedField(std::string_view name) const {
    const engine::FieldRef* field = engine_.sharedFields().find(name);
    if (!field) throw CommandError("no class-level field " + inQuotes(name));
    return *field;
}

// Lets the component describe its fields to a visitor that picks out the one with this name. The
// result refers to the component's own field, which is how "set" changes it, so it must be used
// while the component exists.
engine::FieldRef Interpreter::componentField(engine::Component& component, std::string_view name) const {
    engine::FieldFinder finder(name);
    component.describeFields(finder);
    if (!finder.found) throw CommandError(std::string(component.type().name) + " has no field " + inQuotes(name));
    return *finder.found;
}

}  // namespace sim
