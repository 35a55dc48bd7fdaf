#pragma once

#include <optional>

#include "engine/Component.hpp"

namespace engine {

/// A camera. The main camera is the first enabled one on an active object tagged "MainCamera".
class Camera : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("fieldOfView", fieldOfView, engine::Quantity::angle);
        v("nearClip", nearClip, engine::Quantity::size);
        v("farClip", farClip, engine::Quantity::size);
        v("nearRange", nearRange, engine::Quantity::size);
        v("backgroundColor", backgroundColor);
    }

    static Camera* main(const Engine& engine);
    /// Screen position in pixels (origin bottom left) and depth of a world point; empty when behind the camera.
    std::optional<Vec3> worldToScreen(Vec3 world, float screenWidth, float screenHeight) const;

    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float nearRange = 0;  // what comes closer than this thins out, and is gone at half of it
    Color backgroundColor{0.45f, 0.6f, 0.8f, 1};
};

}  // namespace engine
