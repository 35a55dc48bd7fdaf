/*
 * Keeps one list of enabled steering buttons, shared by every engine in the process, and sums
 * their directions per engine, so left and right pressed together cancel out.
 */
#include "vehicle/SteerButton.hpp"

#include <algorithm>

#include "engine/Engine.hpp"

namespace vehicle {

const engine::ComponentType SteerButton::Type = engine::ComponentType::of<SteerButton>(
    "SteerButton", {engine::Method("press", &SteerButton::press), engine::Method("release", &SteerButton::release)});

std::optional<float> SteerButton::steering(const engine::Engine& engine) {
    // Stays empty until a live button is met; buttons that are merely unpressed give 0, which
    // steers straight.
    std::optional<float> steer;
    for (const engine::Ref<SteerButton>& ref : live_) {
        const SteerButton* button = ref.get();
        if (!button || &button->engine() != &engine) continue;
        steer = steer.value_or(0) + (button->pressed ? button->direction : 0);
    }
    return steer;
}

void SteerButton::onEnabled() { live_.emplace_back(this); }

void SteerButton::onDisabled() {
    std::erase_if(live_, [this](const engine::Ref<SteerButton>& ref) { return ref == this || !ref; });
}

}  // namespace vehicle
