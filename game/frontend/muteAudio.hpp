#pragma once

#include "engine/Component.hpp"

namespace game {

/// Unmutes the sound on its object when the music is switched off, so it is heard without the music.
class muteAudio : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onStart() override;
};

}  // namespace game
