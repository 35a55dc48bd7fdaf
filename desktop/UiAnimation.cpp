#include "desktop/UiAnimation.hpp"

#include <algorithm>

namespace desktop {

UiAnimation::Clip UiAnimation::clipOf(std::string_view state) {
    if (state == "open left") return Clip::SlideOutLeft;
    if (state == "open right") return Clip::SlideOutRight;
    return Clip::None;
}

UiMotion UiAnimation::motion(Clip clip, float seconds) {
    if (clip == Clip::None) return {};
    const float t = std::clamp(seconds / slideOutSeconds, 0.0f, 1.0f);
    const float eased = t * t * (3 - 2 * t);
    // A panel on its way out is no longer there for the pointer: what it uncovers is pressable
    // from the first frame of the slide, not only once the panel has gone.
    return {clip == Clip::SlideOutLeft ? -eased : eased, false};
}

}  // namespace desktop
