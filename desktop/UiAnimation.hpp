#pragma once

#include <string_view>

namespace desktop {

/// Where an animated widget is in its clip: how far it has slid, as a share of its own width
/// (negative to the left), and whether it still takes pointer input.
struct UiMotion {
    float slideX = 0;
    bool takesPointer = true;
};

/// The UI animations the scenes name in their animators' `state`, played by the front end. A
/// clip is looked up by name once; the frame loop then works from the clip alone.
class UiAnimation {
public:
    /// The slide-outs move the animator's own widget; the slide-ins move each button below it
    /// instead, one after the other, into the place the layout gives it.
    enum class Clip { None, SlideOutLeft, SlideOutRight, ButtonsSlideInLeft, ButtonsSlideInRight };

    /// How long a panel takes to slide off the screen.
    static constexpr float slideOutSeconds = 0.8f;
    /// How long one button takes to slide in, and how much later than the one before it it starts.
    static constexpr float slideInSeconds = 0.25f;
    static constexpr float slideInStagger = 0.03f;
    /// How far away, in its own widths, a button starts its slide in.
    static constexpr float slideInFrom = 1.5f;

    static Clip clipOf(std::string_view state);
    static bool slidesButtonsIn(Clip clip) { return clip == Clip::ButtonsSlideInLeft || clip == Clip::ButtonsSlideInRight; }
    /// The widget's motion `seconds` into a playing clip (none for a slide-in's own widget).
    static UiMotion motion(Clip clip, float seconds);
    /// The motion of the `index`-th button (from 0) below a slide-in `seconds` into it.
    static UiMotion buttonMotion(Clip clip, float seconds, int index);
};

}  // namespace desktop
