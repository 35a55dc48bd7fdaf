/*
 * Ties a slider and a percent label to one saved sound level. Drags and button steps go through
 * change, which saves, applies and then redraws from what was saved. The per-frame check tells a
 * drag from an outside change by comparing the slider and the preferences revision with what
 * showSaved last noted.
 */
#include "game/frontend/VolumeSlider.hpp"

#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace game {

const engine::ComponentType VolumeSlider::Type = engine::ComponentType::of<VolumeSlider>(
    "VolumeSlider",
    {engine::Method("Louder", &VolumeSlider::Louder), engine::Method("Softer", &VolumeSlider::Softer)});

void VolumeSlider::describeFields(engine::FieldVisitor& v) {
    v("volume", volume);
    v("slider", slider);
    v("label", label);
}

void VolumeSlider::onCreated() {
    if (!slider) slider = object().getComponent<engine::Slider>();
    if (engine::Slider* bar = slider.get()) {
        bar->minValue = 0;
        bar->maxValue = SoundVolumes::full;
    }
    showSaved();
}

void VolumeSlider::onFrame() {
    const engine::Slider* bar = slider.get();
    // A drag moves the slider's value; anything else that changes the level writes the preference.
    if (bar && bar->value != shownValue_) {
        // A drag to 47.6 is saved as 48, and showSaved then moves the handle to exactly 48.
        change(static_cast<int>(std::lround(bar->value)));
    } else if (engine().preferences().revision() != shownRevision_) {
        showSaved();
    }
}

// May pass the end of the range: 95 asks for 105, which SoundVolumes::set brings back to 100.
void VolumeSlider::Louder() { change(SoundVolumes::percent(engine(), volume) + SoundVolumes::step); }

void VolumeSlider::Softer() { change(SoundVolumes::percent(engine(), volume) - SoundVolumes::step); }

void VolumeSlider::change(int percent) {
    SoundVolumes::set(engine(), volume, percent);
    showSaved();
}

void VolumeSlider::showSaved() {
    const int percent = SoundVolumes::percent(engine(), volume);
    // Noted after change has saved, so the slider's own write does not cause another redraw on the
    // next frame.
    shownRevision_ = engine().preferences().revision();
    if (engine::Slider* bar = slider.get()) {
        bar->value = static_cast<float>(percent);
        // Without this, onFrame would take the value just written for a drag.
        shownValue_ = bar->value;
    }
    if (engine::Text* text = label.get()) text->text = std::to_string(percent);
}

}  // namespace game
