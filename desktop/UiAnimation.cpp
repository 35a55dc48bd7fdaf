#include "desktop/UiAnimation.hpp"

#include <algorithm>

namespace desktop {

UiAnimation::Clip UiAnimation::clipOf(std::string_view state) {
    if (state == "open left") return Clip::SlideOutLeft;
    if (state == "open right") return Clip::SlideOutRight;
    if (state == "buttons slide in left") return Clip::ButtonsSlideInLeft;
    if (state == "buttons slide in right") return Clip::ButtonsSlideInRight;
    return Clip::None;
}

UiMotion UiAnimation::motion(Clip clip, float seconds) {
    if (clip == Clip::None || slidesButtonsIn(clip)) return {};
    const float t = std::clamp(seconds / slideOutSeconds, 0.0f, 1.0f);
    const float eased = t * t * (3 - 2 * t);
    // A panel on its way out is no longer there for the pointer: what it uncovers is pressable
    // from the first frame of the slide, not only once the panel has gone.
    return {clip == Clip::SlideOutLeft ? -eased : eased, false};
}

UiMotion UiAnimation::buttonMotion(Clip clip, float seconds, int index) {
    if (!slidesButtonsIn(clip)) return {};
    const float t = std::clamp((seconds - slideInStagger * static_cast<float>(index)) / slideInSeconds, 0.0f, 1.0f);
    const float left = (1 - t) * (1 - t) * (1 - t);  // fast at first, settling exactly into place
    // A button on its way in takes presses where it is drawn, so a quick player is never refused.
    return {(clip == Clip::ButtonsSlideInLeft ? -slideInFrom : slideInFrom) * left, true};
}

}  // namespace desktop
