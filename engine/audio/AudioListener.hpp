#pragma once

#include "engine/Component.hpp"

namespace engine {

/// Where sound is heard from (usually on the main camera).
class AudioListener : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
};

}  // namespace engine
