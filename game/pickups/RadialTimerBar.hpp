#pragma once

#include "engine/Field.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Component;
class Image;
}  // namespace engine

namespace game {

/// A radial image that drains from full to empty over a power-up's time, then switches its object
/// off. It only shows the time: the power-up itself is ended by whoever owns it.
struct RadialTimerBar {
    void describeFields(engine::FieldVisitor& v);
    /// Takes the image on the bar's own object.
    void created(engine::Component& bar);
    /// Schedules the bar's `deactivate` after `drainTime`, read now.
    void activated(engine::Component& bar, float drainTime) const;
    void drain(const engine::Component& bar, float step, float drainTime) const;
    /// Full again for the next activation; a pending `deactivate` stays pending.
    void deactivated() const;

    engine::Ref<engine::Image> bar;
};

}  // namespace game
