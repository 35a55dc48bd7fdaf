#pragma once

#include <optional>
#include <vector>

#include "engine/Component.hpp"

namespace engine {
class Engine;
}

namespace vehicle {

/// An on-screen steering control, for mouse or touch. While any is live in an engine, the vehicle
/// controllers that take input steer by these alone: full lock towards `direction` while one is
/// pressed, straight ahead otherwise.
class SteerButton : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override {
        v("direction", direction);
        v("pressed", pressed);
    }

    void press() { pressed = true; }
    void release() { pressed = false; }
    /// The steering the live controls of `engine` give; empty when none is live.
    static std::optional<float> steering(const engine::Engine& engine);

    void onEnabled() override;
    void onDisabled() override;

    float direction = -1;  // -1 left, 1 right
    bool pressed = false;

private:
    static inline std::vector<engine::Ref<SteerButton>> live_;
};

}  // namespace vehicle
