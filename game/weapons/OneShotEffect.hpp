#pragma once

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"

namespace game {

/// A pooled object that switches itself off a fixed time after each activation, through a timed
/// call of its own class's switch-off method. Activating it while it is active starts nothing new.
/// Each class's type names exactly one method: `switchOff`, under the class's own name for it.
class OneShotEffect : public engine::Component {
public:
    void onEnabled() override;
    void onDisabled() override;

    /// Deactivates the effect's object; each class's type registers it under its own method name.
    void switchOff();

protected:
    /// `cancelsOnDeactivation`: an early switch-off by someone else drops the pending call, so no
    /// stale call reaches the next activation.
    OneShotEffect(const engine::ComponentType& type, bool cancelsOnDeactivation);
    virtual float lifetime() const = 0;

private:
    TimedCall switchOffCall_;
    bool cancelsOnDeactivation_;
};

}  // namespace game
