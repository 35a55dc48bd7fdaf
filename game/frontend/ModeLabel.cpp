/*
 * Writes the saved play mode into a text, once on creation and again whenever the watched
 * preference reports a change.
 */
#include "game/frontend/ModeLabel.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

const engine::ComponentType ModeLabel::Type = engine::ComponentType::of<ModeLabel>("ModeLabel");

void ModeLabel::describeFields(engine::FieldVisitor& v) { v("label", label); }

void ModeLabel::onCreated() {
    if (!label) label = object().getComponent<engine::Text>();
    show();
}

void ModeLabel::onFrame() {
    if (mode_.refresh(engine().preferences())) show();
}

void ModeLabel::show() {
    const int mode = mode_.value(engine().preferences());
    // Checked before the cast, since a saved -1 would become a huge index; -1 or 4 shows the first
    // label instead.
    const bool known = mode >= 0 && mode < static_cast<int>(labels.size());
    if (engine::Text* text = label.get()) text->text = labels[known ? static_cast<std::size_t>(mode) : 0];
}

}  // namespace game
