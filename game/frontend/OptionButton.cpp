/*
 * Flips an option between 0 and 1 on each press and keeps the button's text equal to the stored
 * choice. Toggle and the per-frame check both end in showChoice, which redraws the text and notes
 * the preferences revision it drew.
 */
#include "game/frontend/OptionButton.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

const engine::ComponentType OptionButton::Type = engine::ComponentType::of<OptionButton>(
    "OptionButton", {engine::Method("Toggle", &OptionButton::Toggle)});

void OptionButton::describeFields(engine::FieldVisitor& v) {
    v("option", option);
    v("label", label);
}

void OptionButton::onCreated() {
    if (!label) label = object().getComponent<engine::Text>();
    showChoice();
}

void OptionButton::onFrame() {
    if (!shown_ || engine().preferences().revision() != shownRevision_) showChoice();
}

void OptionButton::Toggle() {
    const int now = GameOptions::value(engine(), option);
    // 0 becomes 1 and any other value becomes 0, so a value of 2 would take two presses to reach
    // 1.
    GameOptions::set(engine(), option, now == 0 ? 1 : 0);
    showChoice();
}

void OptionButton::showChoice() {
    shownRevision_ = engine().preferences().revision();
    shown_ = true;
    if (engine::Text* text = label.get()) text->text = GameOptions::label(option, GameOptions::value(engine(), option));
}

}  // namespace game
