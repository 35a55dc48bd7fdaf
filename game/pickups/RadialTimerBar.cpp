#include "game/pickups/RadialTimerBar.hpp"

#include <algorithm>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/ui/Image.hpp"
#include "game/shared/FailSoft.hpp"

namespace game {

void RadialTimerBar::describeFields(engine::FieldVisitor& v) { v("bar", bar); }

void RadialTimerBar::created(engine::Component& owner) { bar = owner.object().getComponent<engine::Image>(); }

void RadialTimerBar::activated(engine::Component& owner, float drainTime) const {
    owner.callLater("deactivate", drainTime);
}

void RadialTimerBar::drain(const engine::Component& owner, float step, float drainTime) const {
    if (!sceneHas(owner, bar, "an Image")) return;
    // A drain time of zero or less (a car template without a shield time) empties the bar at once.
    const float fill = drainTime > 0 ? bar->fillAmount - step / drainTime : 0.0f;
    bar->fillAmount = std::max(0.0f, fill);
}

void RadialTimerBar::deactivated() const {
    if (bar) bar->fillAmount = 1;
}

}  // namespace game
