/*
 * Defines the UI component types and carries a button press through to the methods bound to it.
 * click, pointerDown, pointerUp and pointerRelease first tell the input's controlWatcher what
 * happened, then update pressed_ and run the matching bindings. A binding finds its class and
 * method by name in resolve, either from checkLoaded or on its first run.
 */
#include "engine/ComponentTypes.hpp"
#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

const ComponentType Canvas::Type = ComponentType::of<Canvas>("Canvas");
const ComponentType UiRect::Type = ComponentType::of<UiRect>("UiRect");
const ComponentType Text::Type = ComponentType::of<Text>("Text");
const ComponentType Image::Type = ComponentType::of<Image>("Image");
const ComponentType Slider::Type = ComponentType::of<Slider>("Slider");
const ComponentType Button::Type = ComponentType::of<Button>(
    "Button", {Method("click", &Button::click), Method("pointerDown", &Button::pointerDown),
               Method("pointerUp", &Button::pointerUp)});

std::string ButtonBinding::resolve(const ComponentTypes& types) {
    if (!target) return "a binding needs a target object";
    type_ = types.find(component);
    if (!type_) return "a binding names an unknown component class \"" + component + "\"";
    resolved_ = type_->findMethod(method);
    if (!resolved_) return component + " has no method \"" + method + "\"";
    const auto argumentValue = parseArgument(resolved_->argumentKind(), argument);
    if (!argumentValue)
        return component + "." + method + " takes " + std::string(argumentKindName(resolved_->argumentKind())) +
               ", not \"" + argument + "\"";
    parsed_ = *argumentValue;
    return {};
}

bool ButtonBinding::run(const ComponentTypes& types, std::string& problem) {
    // Copies made by cloning come without the looked-up method.
    if (!resolved_) {
        problem = resolve(types);
        if (!problem.empty()) return false;
    }
    // The component is fetched afresh on each run; only the type and method are kept from resolve.
    Component* receiver = target && type_ ? target->getComponent(*type_) : nullptr;
    if (!receiver || !resolved_) {
        problem = "a button binding found no " + component + " on \"" + (target ? target->name() : "null") + "\"";
        return false;
    }
    resolved_->invoke(*receiver, parsed_);
    return true;
}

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
    // A button that is not interactable still tracks pressed_ and still tells the watcher; only
    // its bindings stay quiet.
    if (!interactable) return;
    for (ButtonBinding& binding : bindings) {
        std::string problem;
        // A failed binding is logged and the ones after it still run.
        if (!binding.run(engine().componentTypes(), problem)) engine().log().error(problem);
    }
}

void Button::tell(ControlAction action) {
    if (const auto& watcher = engine().input().controlWatcher) watcher(action, object().path());
}

void Button::click() {
    // Told once for the whole click: the helpers below tell nothing, or a replay would carry out
    // the parts as well as the click.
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
    // Lifting comes first, so the onPointerUp bindings run before those of onClick.
    lift();
    if (overButton) runClick();
}

void Button::runClick() {
    // Counts only clicks that have bindings to run, and before they run.
    if (interactable && !onClick.empty()) ++engine().input().buttonClicks;
    run(onClick);
}

void Button::press() {
    // Set before the bindings run, so they already see the button as pressed.
    pressed_ = true;
    run(onPointerDown);
}

void Button::lift() {
    pressed_ = false;
    run(onPointerUp);
}

}  // namespace engine
