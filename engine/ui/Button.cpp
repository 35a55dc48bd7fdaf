/*
 * Turns clicks and pointer events into runs of the button's bindings. The public methods first
 * tell the input's control watcher, if one is set, then work through `press`, `lift` and
 * `runClick`, which tell it nothing; a click is thus reported once, not also as a press and a
 * release. Bindings are resolved in `checkLoaded`.
 */
#include "engine/ui/Button.hpp"

#include "engine/Engine.hpp"

namespace engine {

const ComponentType Button::Type = ComponentType::of<Button>(
    "Button", {Method("click", &Button::click), Method("pointerDown", &Button::pointerDown),
               Method("pointerUp", &Button::pointerUp)});

std::string Button::checkLoaded() {
    for (auto* list : {&onClick, &onPointerDown, &onPointerUp}) {
        for (ButtonBinding& binding : *list) {
            std::string problem = binding.resolve(engine().componentTypes());
            if (!problem.empty()) return problem;
        }
    }
    return {};
}

void Button::run(std::vector<ButtonBinding>& bindings) {
    // Checked once per list, so a binding that clears `interactable` does not stop those after it.
    if (!interactable) return;
    for (ButtonBinding& binding : bindings) {
        std::string problem;
        // A failed binding is logged and the rest still run.
        if (!binding.run(engine().componentTypes(), problem)) engine().log().error(problem);
    }
}

void Button::tell(ControlAction action) {
    if (const auto& watcher = engine().input().controlWatcher) watcher(action, object().path());
}

void Button::click() {
    tell(ControlAction::Click);
    press();
    lift();
    runClick();
}

void Button::pointerDown() {
    tell(ControlAction::Press);
    press();
}

void Button::pointerUp() {
    tell(ControlAction::Up);
    lift();
}

void Button::pointerRelease(bool overButton) {
    tell(overButton ? ControlAction::Release : ControlAction::ReleaseAway);
    lift();
    if (overButton) runClick();
}

void Button::runClick() {
    // Counts only clicks that have something to run.
    if (interactable && !onClick.empty()) ++engine().input().buttonClicks;
    run(onClick);
}

void Button::press() {
    // Set even when the button is not interactable.
    pressed_ = true;
    run(onPointerDown);
}

void Button::lift() {
    pressed_ = false;
    run(onPointerUp);
}

}  // namespace engine
