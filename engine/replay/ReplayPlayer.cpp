/*
 * Runs the engine from a recorded match and checks after every frame that the state still matches.
 * beforeFrame repeats the control actions and sets the input and frame time, the engine runs the
 * frame, and afterFrame compares hashes and moves on to the next one. The first mismatch or
 * missing control fills problem_, and from then on both calls do nothing more.
 */
#include "engine/replay/ReplayPlayer.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/Method.hpp"
#include "engine/StateHash.hpp"
#include "engine/ui/Button.hpp"

namespace engine {

ReplayPlayer::ReplayPlayer(const Replay& replay, std::string name) : replay_(replay), name_(std::move(name)) {}

void ReplayPlayer::beforeFrame(Engine& engine, float& frameSeconds) {
    if (finished() || !problem_.empty()) return;
    // Read into a member because afterFrame needs the same frame's hash and line.
    replay_.frame(next_, frame_);
    const ReplayFrame& frame = frame_;
    for (const ReplayAction& action : frame.actions) {
        // act has set problem_ by now; the frame's input is left unset.
        if (!act(engine, action)) return;
    }
    Input& input = engine.input();
    input.steer = frame.steer;
    input.throttle = frame.throttle;
    input.brake = frame.brake;
    input.keysPressed = frame.keys;
    frameSeconds = frame.seconds;
}

bool ReplayPlayer::afterFrame(Engine& engine) {
    if (finished() || !problem_.empty()) return false;
    const ReplayFrame& frame = frame_;
    // Moved on before the message is built, so frames count from 1 there: index 0 is reported as
    // frame 1.
    ++next_;
    played_ = frame.stateHash;
    if (const std::string now = stateHash(engine); now != frame.stateHash) {
        problem_ = at(frame.line) + "frame " + std::to_string(next_) + " went differently: the state is " + now +
                   ", the recording has " + frame.stateHash;
        return false;
    }
    return !finished();
}

// Looks up the type, then a component of it, then the method. A miss leaves the later pointers
// null, so one test covers all three.
bool ReplayPlayer::call(Engine& engine, const ReplayAction& action) {
    const std::size_t space = action.control.find(' ');
    const std::string typeName = action.control.substr(0, space), methodName = action.control.substr(space + 1);
    const ComponentType* type = engine.componentTypes().find(typeName);
    Component* target = type ? engine.findComponent(*type, true) : nullptr;
    const Method* method = target ? type->findMethod(methodName) : nullptr;
    if (!method || method->argumentKind() != ArgumentKind::None) {
        problem_ = at(action.line) + "no " + typeName + " in the scene with a method " + methodName + " to call";
        return false;
    }
    method->invoke(*target);
    return true;
}

bool ReplayPlayer::act(Engine& engine, const ReplayAction& action) {
    if (action.action == ControlAction::Call) return call(engine, action);
    Object* object = engine.findPath(action.control);
    auto* button = object ? static_cast<Button*>(object->getComponent(Button::Type)) : nullptr;
    if (!button) {
        problem_ = at(action.line) + "no on-screen control at \"" + action.control + "\"";
        return false;
    }
    switch (action.action) {
        case ControlAction::Press: button->pointerDown(); break;
        case ControlAction::Release: button->pointerRelease(true); break;
        case ControlAction::ReleaseAway: button->pointerRelease(false); break;
        case ControlAction::Up: button->pointerUp(); break;
        case ControlAction::Click: button->click(); break;
        // Already handled at the top of the function.
        case ControlAction::Call: break;
    }
    return true;
}

bool ReplayPlayer::playAll(Engine& engine, bool (*stop)()) {
    // Seeded before the scene loads, so random numbers drawn while loading also follow the
    // recording's seed.
    engine.random().seed(replay_.seed);
    if (!engine.loadSceneNow(replay_.scene)) {
        problem_ = name_ + ": the scene " + std::to_string(replay_.scene) + " it starts in cannot be loaded";
        return false;
    }
    while (!finished() && problem_.empty() && !(stop && stop())) {
        float seconds = 0;
        beforeFrame(engine, seconds);
        if (!problem_.empty()) break;
        engine.frame(seconds);
        // The result can be ignored, as the loop's condition tests the end and problem_ itself.
        afterFrame(engine);
    }
    // Being stopped early is no problem, so that returns true even with frames left.
    return problem_.empty();
}

}  // namespace engine
