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
    }

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
};

}  // namespace engine
