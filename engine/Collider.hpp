#pragma once

#include "engine/Component.hpp"

namespace engine {

/// What trigger and collision hooks are told about the other side; physics supplies the shapes.
class Collider : public Component {
public:
    static const ComponentType Type;
    virtual bool isTrigger() const = 0;
};

}  // namespace engine
