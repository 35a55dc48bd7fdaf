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
    enum class Clip { None, SlideOutLeft, SlideOutRight };

    /// How long a panel takes to slide off the screen.
    static constexpr float slideOutSeconds = 0.8f;

    static Clip clipOf(std::string_view state);
    /// The widget's motion `seconds` into a playing clip.
    static UiMotion motion(Clip clip, float seconds);
};

}  // namespace desktop
