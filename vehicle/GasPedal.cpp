/*
 * Exposes press and release as callable methods and keeps the shared list of enabled pedals that
 * anyHeld searches.
 */
#include "vehicle/GasPedal.hpp"

#include <algorithm>

#include "engine/Engine.hpp"

namespace vehicle {

const engine::ComponentType GasPedal::Type = engine::ComponentType::of<GasPedal>(
    "GasPedal", {engine::Method("press", &GasPedal::press), engine::Method("release", &GasPedal::release)});

bool GasPedal::anyHeld(const engine::Engine& engine) {
    return std::any_of(live_.begin(), live_.end(),
                       [&](const engine::Ref<GasPedal>& pedal) {
                           // The list spans engines, so a pedal held in another one must not
                           // count; the reference is tested before use.
                           return pedal && pedal->pressed && &pedal->engine() == &engine;
                       });
}

void GasPedal::onEnabled() { live_.push_back(this); }

void GasPedal::onDisabled() { std::erase(live_, this); }

}  // namespace vehicle
