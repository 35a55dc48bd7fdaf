#pragma once

#include <vector>

#include "engine/Component.hpp"

namespace engine {
class Engine;
}

namespace vehicle {

/// The on-screen gas control. While one is pressed on an active object, every vehicle controller of
/// that engine that takes input reads full throttle. Code may hold it pressed for good.
class GasPedal : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("pressed", pressed); }

    void press() { pressed = true; }
    void release() { pressed = false; }
    /// Whether a pressed gas control is live in `engine`.
    static bool anyHeld(const engine::Engine& engine);

    void onEnabled() override;
    void onDisabled() override;

    bool pressed = false;

private:
    // The live controls of every engine, so controllers need not search the scene each step.
    static inline std::vector<engine::Ref<GasPedal>> live_;
};

}  // namespace vehicle
