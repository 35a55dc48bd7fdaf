#pragma once

#include "engine/Component.hpp"

namespace engine {

/// A UI slider or progress bar.
class Slider : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("value", value);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("interactable", interactable);
        v("trackColor", trackColor);
        v("fillColor", fillColor);
    }

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    Color trackColor{0.15f, 0.15f, 0.18f, 0.85f};
    Color fillColor{0.3f, 0.75f, 0.35f, 1};  // the part up to the value
};

}  // namespace engine
