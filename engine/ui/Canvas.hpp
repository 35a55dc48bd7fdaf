#pragma once

#include "engine/Component.hpp"

namespace engine {

/// The root of a screen of UI; its widgets are drawn while it is enabled and active.
class Canvas : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override { v("sortOrder", sortOrder); }

    int sortOrder = 0;  // higher draws on top
};

}  // namespace engine
