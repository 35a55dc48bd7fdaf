#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "game/frontend/SoundVolumes.hpp"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

/// An options-screen slider for one sound level: dragging it, or its − and + buttons, saves the
/// level and applies it at once; it shows the saved level, also when it changes elsewhere.
class VolumeSlider : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onCreated() override;
    void onFrame() override;

    /// One step up or down, bound to the + and − buttons.
    void Louder();
    void Softer();

    SoundVolume volume = SoundVolume::Music;
    engine::Ref<engine::Slider> slider;  // its own when the scene names none
    engine::Ref<engine::Text> label;     // shows the percent, when set

private:
    void change(int percent);
    void showSaved();

    std::uint64_t shownRevision_ = 0;
    float shownValue_ = -1;
};

}  // namespace game
