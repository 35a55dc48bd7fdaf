#pragma once

#include "engine/Component.hpp"

namespace game {

/// Hides the on-screen kill notice one second after it is shown.
class enemyKill_textIndicator : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onEnabled() override;

    void disableThis();

    static constexpr float shownTime = 1.0f;
};

}  // namespace game
