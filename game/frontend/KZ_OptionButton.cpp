/*
 * Flips one two-way option and shows its current choice, redrawing the label only when the
 * preferences' revision has moved.
 */
#include "game/frontend/KZ_OptionButton.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

const engine::ComponentType KZ_OptionButton::Type = engine::ComponentType::of<KZ_OptionButton>(
    "KZ_OptionButton", {engine::Method("Toggle", &KZ_OptionButton::Toggle)});

void KZ_OptionButton::describeFields(engine::FieldVisitor& v) {
    v("option", option);
    v("label", label);
}

void KZ_OptionButton::onCreated() {
    if (!label) label = object().getComponent<engine::Text>();
    showChoice();
}

void KZ_OptionButton::onFrame() {
    if (!shown_ || engine().preferences().revision() != shownRevision_) showChoice();
}

void KZ_OptionButton::Toggle() {
    const int now = GameOptions::value(engine(), option);
    // Any value other than 0 switches to 0, so the result is 0 or 1 whatever was saved.
    GameOptions::set(engine(), option, now == 0 ? 1 : 0);
    showChoice();
}

void KZ_OptionButton::showChoice() {
    // Taken after Toggle has saved, so onFrame does not redraw for the button's own change.
    shownRevision_ = engine().preferences().revision();
    shown_ = true;
    if (engine::Text* text = label.get()) text->text = GameOptions::label(option, GameOptions::value(engine(), option));
}

}  // namespace game
